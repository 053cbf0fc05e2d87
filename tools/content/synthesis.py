"""The steps that make sound. Between steps it is floating-point WAV."""

import re
from pathlib import Path

import midi
from jobs import StepFailed, run_tool

SOUND_FONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
RATE = 44100
WAV = ("-t", "wav", "-e", "floating-point", "-b", 32)
MUSIC_LOUDNESS_DB = -20
MUSIC_PEAK_DB = -2  # Vorbis overshoots a little.
SILENCE_DB = -80
# SoX clips between effects, so layers are worked on this far below full scale.
HEADROOM_DB = -12
ROOM_FOR_ECHOES_SECONDS = 2
REVERB = {"room-size": 0.7, "damp": 0.4, "width": 0.8, "level": 0.6}
CUT_SILENT_END = ("reverse", "silence", 1, "1s", "-66d", "reverse")


def _sox(*arguments):
    return run_tool("sox", "-R", *arguments)  # -R: the same noise every time.


def _levels(wav):
    """Peak and mean level in dB."""
    report = _sox("-t", "wav", wav, "-n", "stats").stderr.decode()
    found = [re.search(rf"{name} lev dB\s+(\S+)", report) for name in ("Pk", "RMS")]
    if not all(found) or float(found[0][1]) < SILENCE_DB:
        raise StepFailed("the sound is silent")
    return [float(match[1]) for match in found]


def _play(output, abc):
    """Renders a tune, and answers its written length in seconds."""
    folder = output.parent
    (folder / "tune.abc").write_text(abc, encoding="utf-8")
    said = run_tool("abc2midi", "tune.abc", "-o", "tune.mid", folder=folder).stdout.decode(errors="replace")
    if error := re.search(r"Error in line-char (\d+)-\d+ : (.*)", said):
        raise StepFailed(error[2], int(error[1]))
    if not (folder / "tune.mid").exists():
        raise StepFailed("expected a tune, with X: and K: lines")
    if not SOUND_FONT.exists():
        raise StepFailed(f"{SOUND_FONT} is not installed (see scripts/packages)")
    settings = [f"synth.reverb.{name}={value}" for name, value in REVERB.items()] + ["synth.dynamic-sample-loading=1"]
    options = [word for setting in settings for word in ("-o", setting)]
    options += ["-r", RATE, "-T", "wav", "-O", "float", "-F", output]
    run_tool("fluidsynth", "-niq", *options, SOUND_FONT, folder / "tune.mid")
    return midi.written_seconds((folder / "tune.mid").read_bytes())


def _fold(wav, seconds):
    """Cuts a sound to a loop whose start holds what rang on past its end."""
    length = f"{round(seconds * RATE)}s"
    padded, tail, folded = (wav.with_name(name) for name in ("padded.wav", "tail.wav", "folded.wav"))
    _sox("-t", "wav", wav, padded, "pad", 0, length)
    _sox(padded, tail, "trim", length)
    _sox("-m", "-v", 1, padded, "-v", 1, tail, folded, "trim", 0, length)
    return folded


def encode(output, wav):
    run_tool("oggenc", "--quiet", "-q", 4, "-s", 1, "-o", output, wav)  # -s: the same file every time.


def render_music(output, abc):
    wav, level = output.with_name("played.wav"), output.with_name("level.wav")
    seconds = _play(wav, abc)
    loops = not re.search(r"^%\s*once\s*$", abc, re.MULTILINE)
    if loops:
        wav = _fold(wav, seconds)
    peak, mean = _levels(wav)
    _sox(wav, level, "gain", min(MUSIC_LOUDNESS_DB - mean, MUSIC_PEAK_DB - peak), *(() if loops else CUT_SILENT_END))
    encode(output, level)


def synthesise(output, tone, effects):
    _sox("-r", RATE, "-c", 1, "-n", *WAV, output, "synth", *tone, "gain", HEADROOM_DB, *effects)


def play_notes(output, program, notes):
    wav = output.with_name("played.wav")
    try:
        _play(wav, f"X:1\nM:none\nL:1/16\nQ:1/4=120\nK:C\n%%MIDI program {program}\n{notes}\n")
    except StepFailed as failure:
        raise StepFailed(str(failure)) from None  # Its line is one of the tune above, not of the recipe.
    _sox(wav, *WAV, output, "remix", "-", "norm", -1, *CUT_SILENT_END)


def apply_effects(output, wav, effects):
    _sox("-t", "wav", wav, *WAV, output, "norm", HEADROOM_DB, *effects)


def mix_effect(output, layers, finish, peak, loop_seconds):
    wav = output.with_name("mixed.wav")
    inputs = [word for layer in layers for word in ("-t", "wav", layer)]
    _sox(*(["-m"] if len(layers) > 1 else []), *inputs, *WAV, wav, "pad", 0, ROOM_FOR_ECHOES_SECONDS, *finish)
    if loop_seconds:
        wav = _fold(wav, loop_seconds)
    _sox(wav, *WAV, output, "gain", peak - _levels(wav)[0], *(() if loop_seconds else CUT_SILENT_END))
