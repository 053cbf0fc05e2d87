"""Starts the real program with something wrong outside it: a second copy on the same saves, a missing or damaged
gameconfig.json, resources.pack or string bundle, no home folder, no display. Each run must refuse to start, end non-zero
and name the file and what is wrong with it on standard error and, once the log can be opened, in the log. Those that
are refused before the saves are read must leave the save files as they were. On a virtual display the refusal is also
shown in a message box, which waits for the player; where no display is, or under the offscreen driver, nothing waits.

    outside_faults.py PROGRAM

Exits with 77, which the test counts as skipped, where the virtual display is not installed.
"""

import fcntl
import json
import os
import pwd
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SKIPPED = 77
SCREEN = "1280x720x24"
WAIT_SECONDS = 60
# Well within the second after which the log would have been written in any case.
KILLED_AFTER_SECONDS = 0.3
# Bytes that no cipher made: a system file that the game must neither read nor touch when it refuses to start.
SYSTEM_FILE = b"\x42" * 64


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def start_display(log):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=log, stderr=log)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        fail("Xvfb did not start")
    return server, f":{number}"


def copy_of_program(program, folder, change_assets):
    """The program in a folder of its own, whose assets are the real ones but for what change_assets does."""
    folder.mkdir()
    shutil.copy2(program, folder / program.name)
    for neighbour in program.parent.glob("*.so"):
        (folder / neighbour.name).symlink_to(neighbour)
    assets = folder / "assets"
    assets.mkdir()
    for entry in (program.parent / "assets").iterdir():
        if entry.name != "AssetBundles":
            (assets / entry.name).symlink_to(entry)
    bundles = assets / "AssetBundles"
    bundles.mkdir()
    for entry in (program.parent / "assets" / "AssetBundles").iterdir():
        (bundles / entry.name).symlink_to(entry)
    change_assets(assets)
    return folder / program.name


def replace(path, content):
    path.unlink()
    path.write_bytes(content)


def truncate(path):
    content = path.read_bytes()
    replace(path, content[:len(content) // 2])


def own_folder(assets, name):
    """The folder becomes one of the copy's own, of links to the real files, so that one of them can be changed."""
    real = (assets / name).resolve()
    (assets / name).unlink()
    (assets / name).mkdir()
    for entry in real.iterdir():
        (assets / name / entry.name).symlink_to(entry)
    return assets / name


def change_byte(path, at):
    content = bytearray(path.read_bytes())
    at = len(content) // 2 if at == "middle" else at
    content[at] ^= 1
    replace(path, bytes(content))


def change_in_place(path, before, after):
    content = path.read_bytes()
    if before not in content:
        fail(f"{path} holds no {before}")
    replace(path, content.replace(before, after, 1))


def change_pack_index(assets):
    """The size of the first entry's name, in the index after the header."""
    content = bytearray((assets / "resources.pack").read_bytes())
    content[12 + 12] ^= 1
    replace(assets / "resources.pack", bytes(content))


def change_kind_of_scene(assets, scene):
    """The kind of the scene's entry, in its record of the index, becomes the next kind."""
    content = bytearray((assets / "resources.pack").read_bytes())
    (count,) = struct.unpack_from("<I", content, 8)
    for number in range(count):
        record = 12 + 32 * number
        name_at, name_size = struct.unpack_from("<II", content, record + 8)
        if content[name_at:name_at + name_size] == scene:
            content[record] ^= 1
            return replace(assets / "resources.pack", bytes(content))
    fail(f"resources.pack has no {scene}")


def with_odd_values(assets):
    config = json.loads((assets / "gameconfig.json").read_text())
    config.update({"RELEASE_ON": "yes", "PLATFORM": "toaster", "SAVE_SLOTS": 12})
    config["SETTINGS"]["SAVE_PASSPHRASE"] = "a slip of the pen"
    replace(assets / "gameconfig.json", json.dumps(config).encode())


ODD_VALUES_LOGGED = ['gameconfig.json: RELEASE_ON is "yes", not true or false; true is used instead',
                     'gameconfig.json: PLATFORM is "toaster", not desktop, mobile, ios or switch; desktop is used',
                     "gameconfig.json: SAVE_SLOTS is not a setting of the game; it is ignored",
                     "gameconfig.json: SETTINGS.SAVE_PASSPHRASE is not a setting of the game; it is ignored"]


def check_odd_values_logged(program, data, display):
    """A build setting of the wrong type or an unknown value does not stop the game, but its log says so."""
    environment = {**os.environ, "DISPLAY": display, "XDG_DATA_HOME": str(data)}
    game = subprocess.Popen([str(program)], cwd=program.parent, env=environment, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline and not all(line in logs(data) for line in ODD_VALUES_LOGGED):
            if game.poll() is not None:
                fail(f"With odd build settings the program ended with {game.returncode}")
            time.sleep(0.2)
    finally:
        game.kill()
        game.wait()
    missing = [line for line in ODD_VALUES_LOGGED if line not in logs(data)]
    if missing:
        fail("The log does not say:\n" + "\n".join(missing) + "\nIt holds:\n" + logs(data))


def without_pass_phrase(assets, value):
    config = json.loads((assets / "gameconfig.json").read_text())
    if value is None:
        del config["SETTINGS"]["SAVE_PASS_PHRASE"]
    else:
        config["SETTINGS"]["SAVE_PASS_PHRASE"] = value
    replace(assets / "gameconfig.json", json.dumps(config).encode())


# What is wrong, how to make it so, what the refusal says, and whether it comes before the saves are read.
CASES = [
    ("gameconfig.json is missing", lambda a: (a / "gameconfig.json").unlink(), "gameconfig.json is missing", True),
    ("gameconfig.json is not JSON", lambda a: replace(a / "gameconfig.json", b'{"RELEASE_ON": tr'),
     "gameconfig.json is not JSON", True),
    ("the pass phrase is absent", lambda a: without_pass_phrase(a, None),
     "gameconfig.json: SETTINGS has no SAVE_PASS_PHRASE; expected a text", True),
    ("the pass phrase is a number", lambda a: without_pass_phrase(a, 78),
     "gameconfig.json: SETTINGS.SAVE_PASS_PHRASE is 78; expected a text", True),
    ("the pass phrase is blanks", lambda a: without_pass_phrase(a, " \t  "),
     "gameconfig.json: SETTINGS.SAVE_PASS_PHRASE holds only blanks; expected a text", True),
    ("resources.pack is missing", lambda a: (a / "resources.pack").unlink(), "resources.pack is missing", True),
    ("resources.pack is truncated", lambda a: truncate(a / "resources.pack"),
     "resources.pack is truncated, damaged or not a bundle", True),
    ("a scene in resources.pack is changed",
     lambda a: change_in_place(a / "resources.pack", b'scale="0.9"', b'scale="0.3"'),
     "resources.pack is damaged: the bytes of CanvasSaveLoadList do not match their checksum", True),
    ("the index of resources.pack is changed", change_pack_index,
     "resources.pack is truncated, damaged or not a bundle", True),
    ("the kind of a scene in resources.pack is changed", lambda a: change_kind_of_scene(a, b"main"),
     "resources.pack is damaged: its entry main is not marked as a scene", True),
    ("the bundle manifest is missing", lambda a: (a / "AssetBundles" / "AssetBundles").unlink(),
     "AssetBundles/AssetBundles is missing", True),
    ("the bundle manifest is truncated", lambda a: truncate(a / "AssetBundles" / "AssetBundles"),
     "AssetBundles/AssetBundles is truncated, damaged or not a bundle", True),
    ("the bundle manifest is changed", lambda a: change_byte(a / "AssetBundles" / "AssetBundles", -3),
     "AssetBundles/AssetBundles is damaged", True),
    ("the bundle manifest's languages are changed",
     lambda a: change_in_place(a / "AssetBundles" / "AssetBundles", b"eng-latn-us", b"eng-latn-uz"),
     "AssetBundles/AssetBundles is damaged", True),
    ("the letter's bundle is truncated", lambda a: truncate(a / "AssetBundles" / "ui-letter.bundle"),
     "AssetBundles/ui-letter.bundle is truncated, damaged or not a bundle", True),
    ("a picture in a bundle is changed", lambda a: change_byte(a / "AssetBundles" / "ui-letter.bundle", "middle"),
     "AssetBundles/ui-letter.bundle is damaged: the bytes of", True),
    ("a property in a bundle is changed",
     lambda a: change_in_place(a / "AssetBundles" / "ui-letter.bundle", b"scale=2", b"scale=3"),
     "AssetBundles/ui-letter.bundle is damaged: its bytes do not match their checksum", True),
    ("a name in a bundle is changed",
     lambda a: change_in_place(a / "AssetBundles" / "ui-letter.bundle", b"letter_carlos", b"letter_carlot"),
     "AssetBundles/ui-letter.bundle is damaged: its bytes do not match their checksum", True),
    ("the common fonts' bundle is missing", lambda a: (a / "AssetBundles" / "fonts-common.bundle").unlink(),
     "AssetBundles/fonts-common.bundle is missing", True),
    ("the letters' font is truncated", lambda a: truncate(own_folder(a, "Fonts") / "Vollkorn-Regular.ttf"),
     "Fonts/Vollkorn-Regular.ttf, which is missing or damaged", True),
    ("the Chinese letters' font is truncated", lambda a: truncate(own_folder(a, "Fonts") / "LXGWWenKai-Regular.ttf"),
     "Fonts/LXGWWenKai-Regular.ttf, which is missing or damaged", True),
    ("a byte of the Chinese letters' font is changed",
     lambda a: change_byte(own_folder(a, "Fonts") / "LXGWWenKai-Regular.ttf", "middle"),
     "Fonts/LXGWWenKai-Regular.ttf is damaged: its bytes do not match their checksum", True),
    ("a film is changed", lambda a: change_byte(own_folder(a, "Data") / "opening.mp4", "middle"),
     "Data/opening.mp4 is damaged: its bytes do not match their checksum", True),
    ("a save icon is missing", lambda a: (own_folder(a, "Data") / "saveicon.png").unlink(),
     "Data/saveicon.png is missing", True),
    ("a share card is longer", lambda a: replace(own_folder(a, "Data") / "screenshare.png",
                                                 (a / "Data" / "screenshare.png").resolve().read_bytes() + b"\0"),
     "Data/screenshare.png is damaged: it holds", True),
    ("data.bundle is truncated", lambda a: truncate(a / "AssetBundles" / "data.bundle"),
     "AssetBundles/data.bundle is truncated, damaged or not a bundle", True),
    ("the level data is missing", lambda a: (a / "AssetBundles" / "leveldata-retail.bundle").unlink(),
     "AssetBundles/leveldata-retail.bundle is missing", False),
    ("a string bundle is truncated", lambda a: truncate(a / "AssetBundles" / "localization.bundle.eng-latn-us"),
     "AssetBundles/localization.bundle.eng-latn-us is truncated, damaged or not a bundle", True),
]


def check_log_opens_at_once(program, data):
    """A run killed within its first second leaves in its log what it is, where its files are and what it read."""
    game = subprocess.Popen([str(program)], cwd=program.parent, env=without_display(data), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline and not list((data / "second-draft" / "Logs").glob("*.log")):
            if game.poll() is not None:
                fail(f"The program ended with {game.returncode} before it opened its log")
            time.sleep(0.01)
        time.sleep(KILLED_AFTER_SECONDS)
    finally:
        game.kill()
        game.wait()
    text = logs(data)
    for opening in ("Second Draft ", "the player's files in", "Build settings read from"):
        if opening not in text:
            fail(f"A run killed {KILLED_AFTER_SECONDS} s after it opened its log left no \"{opening}\" there:\n{text}")


def check_closed_standard_error(program, data, expected):
    """A refusal written to a standard error that nobody reads any more still ends the program as a refusal, not by
    the broken pipe."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        game = subprocess.Popen([str(program)], cwd=program.parent, env=without_display(data),
                                stdout=subprocess.DEVNULL, stderr=write_end)
    finally:
        os.close(write_end)
    try:
        code = game.wait(WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        game.kill()
        fail("With its standard error closed the program did not refuse to start")
    if code != 1:
        fail(f"With its standard error closed the program ended with {code}, not 1")
    if expected not in logs(data):
        fail(f"With its standard error closed the log does not say \"{expected}\":\n{logs(data)}")


def without_display(data, driver="offscreen"):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    environment["XDG_DATA_HOME"] = str(data)
    if driver:
        environment["SDL_VIDEODRIVER"] = driver
    return environment


def run(program, environment):
    """A refusal that left a message box open would hold the program until the time runs out."""
    try:
        done = subprocess.run([str(program)], cwd=program.parent, env=environment, capture_output=True, text=True,
                              timeout=WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        fail(f"{program} did not refuse to start within {WAIT_SECONDS} s")
    return done.returncode, done.stderr


def window_named(environment, name):
    """The id of a window of that name, or None."""
    found = subprocess.run(["xwininfo", "-name", name], env=environment, capture_output=True, text=True).stdout
    return next((line.split()[3] for line in found.splitlines() if "Window id:" in line), None)


def check_refusal_box(program, data, display, expected):
    """On a display the refusal waits in a box of the game's name, after standard error and the log have it, and
    the program ends when the player closes the box."""
    environment = {**os.environ, "DISPLAY": display, "XDG_DATA_HOME": str(data)}
    environment.pop("SDL_VIDEODRIVER", None)
    stderr_file = data / "stderr.txt"
    with open(stderr_file, "w") as stderr:
        game = subprocess.Popen([str(program)], cwd=program.parent, env=environment, stdout=subprocess.DEVNULL,
                                stderr=stderr)
    try:
        deadline = time.monotonic() + WAIT_SECONDS
        box = None
        while time.monotonic() < deadline and not box:
            if game.poll() is not None:
                fail(f"{expected}: the program ended ({game.returncode}) without showing the refusal in a box")
            # A refusal found once the game's own window is open, of the same name, comes after it has closed.
            if expected in stderr_file.read_text():
                box = window_named(environment, "Second Draft")
            time.sleep(0.2)
        if not box:
            fail(f"{expected}: no box showed the refusal within {WAIT_SECONDS} s")
        if expected not in stderr_file.read_text() or expected not in logs(data):
            fail(f"{expected}: while the box is up, standard error and the log do not both say it:\n"
                 f"{stderr_file.read_text()}\n{logs(data)}")
        # The box's window is there a moment before it listens for keys, and a busy machine may take a while to show
        # it, so closing it has time of its own. The key goes as a player's would, to the focused box.
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline and game.poll() is None:
            box = window_named(environment, "Second Draft") or box
            subprocess.run(["xdotool", "windowfocus", box, "key", "Return"], env=environment, capture_output=True)
            subprocess.run(["xdotool", "key", "--window", box, "Return"], env=environment, capture_output=True)
            time.sleep(0.5)
        code = game.poll()
        if code is None:
            fail(f"{expected}: the box did not close on Return")
    finally:
        game.kill()
        game.wait()
    if code == 0:
        fail(f"{expected}: the program ended with 0 once the box was closed")


def logs(data):
    return "".join(log.read_text(errors="replace") for log in (data / "second-draft" / "Logs").glob("*.log"))


def check_refusal(what, code, stderr, expected, data, in_log=True, before_saves=True):
    if code == 0:
        fail(f"{what}: the program started all the same")
    if expected not in stderr:
        fail(f"{what}: standard error does not say \"{expected}\":\n{stderr}")
    if in_log and expected not in logs(data):
        fail(f"{what}: the log does not say \"{expected}\":\n{logs(data)}")
    if not before_saves:
        return
    saves = sorted(path.name for path in (data / "second-draft").iterdir() if path.name != "Logs")
    if saves != ["systemdata.aes"] or (data / "second-draft" / "systemdata.aes").read_bytes() != SYSTEM_FILE:
        fail(f"{what}: the save files were changed: {saves}")


def check_no_home(program, folder):
    """Without HOME and XDG_DATA_HOME the user database gives the home; a user it does not know is refused, and no
    save folder appears under the folder the game was started from. Only root can become such a user."""
    if os.geteuid() != 0:
        return False
    stranger = next(uid for uid in range(54321, 64000) if not _known(uid))
    start_folder = folder / "started-here"
    start_folder.mkdir()
    start_folder.chmod(0o777)
    environment = {key: value for key, value in os.environ.items() if key not in ("HOME", "XDG_DATA_HOME")}

    def become_stranger():
        os.setgid(stranger)
        os.setuid(stranger)

    done = subprocess.run([str(program)], cwd=start_folder, env=environment, preexec_fn=become_stranger,
                          capture_output=True, text=True, timeout=WAIT_SECONDS)
    expected = "There is no folder for the game's files: XDG_DATA_HOME and HOME are unset"
    if done.returncode == 0 or expected not in done.stderr:
        fail(f"Without a home the program did not refuse by name ({done.returncode}):\n{done.stderr}")
    if any(start_folder.iterdir()):
        fail(f"Without a home the program wrote into the folder it was started from: {list(start_folder.iterdir())}")
    return True


def _known(uid):
    try:
        pwd.getpwuid(uid)
        return True
    except KeyError:
        return False


def fresh_data(folder, name):
    data = folder / name
    (data / "second-draft").mkdir(parents=True)
    (data / "second-draft" / "systemdata.aes").write_bytes(SYSTEM_FILE)
    return data


def main():
    program = Path(sys.argv[1]).resolve()
    if not all(shutil.which(tool) for tool in ("Xvfb", "xdotool", "xwininfo")):
        print("Skipped: Xvfb, xdotool or xwininfo not installed (scripts/packages lists them)")
        sys.exit(SKIPPED)

    with tempfile.TemporaryDirectory(dir=program.parent) as folder:
        folder = Path(folder)
        with open(folder / "xvfb.log", "w") as xvfb_log:
            server, display = start_display(xvfb_log)
            try:
                data = fresh_data(folder, "held")
                held = os.open(data / "second-draft", os.O_RDONLY | os.O_DIRECTORY)
                try:
                    fcntl.flock(held, fcntl.LOCK_EX)
                    code, stderr = run(program, without_display(data))
                finally:
                    os.close(held)
                check_refusal("a second copy", code, stderr,
                              "Another copy of the game is already running on the saves in", data, in_log=False)

                refusals = len(CASES) + 1 + check_no_home(program, folder)
                check_odd_values_logged(copy_of_program(program, folder / "odd", with_odd_values),
                                        folder / "odd-data", display)
                for number, (what, change, expected, before_saves) in enumerate(CASES):
                    copy = copy_of_program(program, folder / f"program{number}", change)
                    data = fresh_data(folder, f"data{number}")
                    code, stderr = run(copy, without_display(data))
                    check_refusal(what, code, stderr, expected, data, before_saves=before_saves)

                # A player's run without any display is refused at once, as there is nothing to show a box on.
                data = fresh_data(folder, "no-display")
                code, stderr = run(program, without_display(data, driver=None))
                check_refusal("no display", code, stderr, "There is no display", data, before_saves=False)

                # A first run, with no save file whose damage would be an error, written at once.
                (folder / "killed").mkdir()
                check_log_opens_at_once(program, folder / "killed")
                missing_config = copy_of_program(program, folder / "boxed", CASES[0][1])
                check_closed_standard_error(missing_config, fresh_data(folder, "no-stderr"), CASES[0][2])
                check_refusal_box(missing_config, fresh_data(folder, "boxed-data"), display, CASES[0][2])
                # A file of the manifest's list is refused the same way, from the worker that compared it.
                changed_font = next(case for case in CASES if "LXGWWenKai-Regular.ttf is damaged" in case[2])
                check_refusal_box(copy_of_program(program, folder / "boxed-font", changed_font[1]),
                                  fresh_data(folder, "boxed-font-data"), display, changed_font[2])
                refusals += 3
            finally:
                server.terminate()
                server.wait()
    print(f"The program refused to start, by name, in all {refusals} cases, logged odd build settings, and left its "
          "opening lines in the log when killed at once")


if __name__ == "__main__":
    main()
