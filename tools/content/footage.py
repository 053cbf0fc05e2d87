"""The steps that make films."""

from jobs import run_tool

WIDTH, HEIGHT, FRAME_RATE = 1280, 720, 24
DISSOLVE_SECONDS = 1.0
CAPTION_FADE_SECONDS = 0.5
MUSIC_FADE_SECONDS = 2.5
FFMPEG = ("ffmpeg", "-nostdin", "-loglevel", "error")
# The pan is worked out on a larger frame than the film's, so that zooming in still finds detail.
STAGE = "1600:900"
COLOUR = ("-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709", "-color_range", "tv")
TO_VIDEO_COLOUR = "scale=out_color_matrix=bt709:out_range=tv"


def _corners(view):
    """Top left, top right, bottom left and bottom right of a view, kept inside the picture, from 0 to 1."""
    half = 0.5 / view[2]
    x, y = (min(max(centre, half), 1 - half) for centre in view[:2])
    return [(x + across * half, y + down * half) for down in (-1, 1) for across in (-1, 1)]


def pan(output, still, seconds, start, end):
    """One shot, running on under the dissolve into the next."""
    frames = round((seconds + DISSOLVE_SECONDS) * FRAME_RATE)
    # Cropping would move in whole pixels and judder; the perspective filter moves in fractions of one.
    corners = ":".join(
        f"{side}*({first:.5f}+{last - first:.5f}*in/{frames})"
        for corner in zip(_corners(start), _corners(end))
        for side, first, last in zip("WH", *corner)
    )
    filters = (
        f"scale={STAGE}:force_original_aspect_ratio=increase,crop={STAGE},{TO_VIDEO_COLOUR},format=yuv420p,"
        f"loop={frames}:1,perspective={corners}:eval=frame,scale={WIDTH}:{HEIGHT}:flags=bilinear,setsar=1"
    )
    encoding = ("-c:v", "libx264", "-preset", "ultrafast", "-crf", 16, "-threads", 1)
    source = ("-f", "png_pipe", "-framerate", FRAME_RATE, "-i", still)
    filtering = ("-filter_threads", 1, "-vf", filters, "-frames:v", frames)
    run_tool(*FFMPEG, *source, *filtering, *encoding, "-f", "mp4", output)


def _captioned(number, caption_input, seconds):
    fade = f"d={CAPTION_FADE_SECONDS}:alpha=1"
    shown_at = min(DISSOLVE_SECONDS, seconds / 4)
    return (
        f"[{caption_input}]{TO_VIDEO_COLOUR},format=yuva420p,loop={round(seconds * FRAME_RATE)}:1,"
        f"fade=in:st={shown_at}:{fade},fade=out:st={max(seconds - CAPTION_FADE_SECONDS, 0)}:{fade}[caption{number}];"
        f"[{number}][caption{number}]overlay=eof_action=pass[shot{number}]"
    )


def cut_film(output, shots, music):
    """`shots` are (pan, seconds, caption picture or None)."""
    inputs = [("-threads", 1, "-i", clip) for clip, _, _ in shots]
    graph, elapsed, film = [], 0, "shot0"
    for number, (_, seconds, caption) in enumerate(shots):
        graph.append(_captioned(number, len(inputs), seconds) if caption else f"[{number}]null[shot{number}]")
        if caption:
            inputs.append(("-f", "png_pipe", "-framerate", FRAME_RATE, "-i", caption))
        if number:
            graph.append(f"[{film}][shot{number}]xfade=duration={DISSOLVE_SECONDS}:offset={elapsed}[cut{number}]")
            film = f"cut{number}"
        elapsed += seconds
    length = elapsed + DISSOLVE_SECONDS
    music_fade = min(MUSIC_FADE_SECONDS, length / 2)
    fades = f"fade=in:d={DISSOLVE_SECONDS},fade=out:st={elapsed}:d={DISSOLVE_SECONDS}"
    graph.append(f"[{film}]format=yuv420p,{fades}[picture]")
    graph.append(f"[{len(inputs)}]asetpts=N/SR/TB,afade=out:st={length - music_fade}:d={music_fade}[sound]")
    inputs.append(("-stream_loop", -1, "-i", music))
    run_tool(
        *FFMPEG,
        *(word for words in inputs for word in words),
        *("-filter_complex", ";".join(graph), "-map", "[picture]", "-map", "[sound]", "-t", length),
        *("-c:v", "libx264", "-preset", "veryfast", "-crf", 22, *COLOUR, "-c:a", "aac", "-b:a", "128k", "-ac", 2),
        *("-movflags", "+faststart", "-f", "mp4", output),
    )
