"""Starts the real program on a virtual display, clicks it through the opening pages to the title, takes a picture of
its window, and quits it with a double Escape: it must end with 0 and write no error into its log. Then does the same
in full screen, which the display, having no window manager, does not grant: the game must draw the title to fit the
window it really has, as in the first run.

    real_window.py PROGRAM

Exits with 77, which the test counts as skipped, where the virtual display or its tools are not installed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SKIPPED = 77
TOOLS = ("Xvfb", "xdotool", "ffmpeg")
SCREEN = "1920x1080x24"
WINDOW_NAME = "Second Draft"
OPENING_PAGES = 3
PAGE_TURN_SECONDS = 1.0
# The logos cannot be skipped; the title has faded in well within this.
LOGOS_SECONDS = 15
WAIT_SECONDS = 30
# Distinct colours in a picture that shows something; a blank window has one or two.
LEAST_COLOURS = 50
# The two titles are compared in grey at this size; drawn at the wrong size, the mean difference is many times this.
THUMBNAIL = (64, 36)
MOST_MEAN_DIFFERENCE = 12


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition, seconds=WAIT_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.2)
    fail(f"Waited {seconds} s for {what}")


def start_display(log):
    """Xvfb picks a free display and writes its number to the pipe."""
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


def xdotool(environment, *arguments):
    return subprocess.run(["xdotool", *arguments], env=environment, capture_output=True, text=True).stdout.strip()


def find_window(environment):
    found = xdotool(environment, "search", "--onlyvisible", "--name", WINDOW_NAME)
    return found.splitlines()[0] if found else None


def geometry(environment, window):
    values = dict(line.split("=", 1)
                  for line in xdotool(environment, "getwindowgeometry", "--shell", window).splitlines())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def count_colours(display, window_geometry, picture):
    x, y, width, height = window_geometry
    grab = ["ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-video_size", f"{width}x{height}", "-i",
            f"{display}+{x},{y}", "-frames:v", "1"]
    subprocess.run([*grab, str(picture)], check=True)
    pixels = subprocess.run([*grab, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"], check=True,
                            capture_output=True).stdout
    if len(pixels) != width * height * 3:
        fail(f"The picture has {len(pixels)} bytes for a window of {width}x{height}")
    return len({pixels[i:i + 3] for i in range(0, len(pixels), 3)})


def thumbnail(display, window_geometry):
    x, y, width, height = window_geometry
    grab = ["ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-video_size", f"{width}x{height}", "-i",
            f"{display}+{x},{y}", "-frames:v", "1", "-vf", f"scale={THUMBNAIL[0]}:{THUMBNAIL[1]}", "-f", "rawvideo",
            "-pix_fmt", "gray", "-"]
    return subprocess.run(grab, check=True, capture_output=True).stdout


def errors_in_logs(data):
    errors = []
    for log in (data / "second-draft" / "Logs").glob("*.log"):
        errors += [line for line in log.read_text(errors="replace").splitlines()
                   if line.startswith(("[Error]", "[Exception]"))]
    return errors


def play(program, folder, remembered_mode=None):
    """One run to the title and out; returns the title's colours and its thumbnail."""
    data = folder / "data"
    data.mkdir()
    if remembered_mode:
        (data / "second-draft").mkdir()
        (data / "second-draft" / "display.txt").write_text(remembered_mode + "\n")
    with open(folder / "xvfb.log", "w") as xvfb_log, open(folder / "program.log", "w") as program_log:
        server, display = start_display(xvfb_log)
        try:
            environment = {**os.environ, "DISPLAY": display, "XDG_DATA_HOME": str(data)}
            game = subprocess.Popen([str(program)], cwd=program.parent, env=environment, stdout=program_log,
                                    stderr=subprocess.STDOUT)
            try:
                window = wait_for("the window", lambda: find_window(environment))
                _, _, width, height = geometry(environment, window)
                for _ in range(OPENING_PAGES):
                    time.sleep(PAGE_TURN_SECONDS)
                    xdotool(environment, "mousemove", "--window", window, str(width // 2), str(height // 2),
                            "click", "1")
                time.sleep(LOGOS_SECONDS)
                colours = count_colours(display, geometry(environment, window), folder / "title.png")
                small = thumbnail(display, geometry(environment, window))
                xdotool(environment, "key", "--window", window, "--delay", "150", "Escape", "Escape")
                code = game.wait(WAIT_SECONDS)
            finally:
                if game.poll() is None:
                    game.kill()
                    game.wait()
        finally:
            server.terminate()
            server.wait()
    if code != 0:
        fail(f"The program ended with {code}:\n" + (folder / "program.log").read_text(errors="replace"))
    errors = errors_in_logs(data)
    if errors:
        fail("Errors in the log:\n" + "\n".join(errors))
    if colours < LEAST_COLOURS:
        fail(f"The title shows {colours} colours: the window is blank")
    return colours, small


def main():
    program = Path(sys.argv[1]).resolve()
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print(f"Skipped: {', '.join(missing)} not installed (scripts/packages lists them)")
        sys.exit(SKIPPED)

    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        (folder / "windowed").mkdir()
        (folder / "full").mkdir()
        colours, windowed = play(program, folder / "windowed")
        # The first run opens a window of 1600 x 900 on this display; full screen would be 1920 x 1080.
        _, full = play(program, folder / "full", "1600 900 1")
        difference = sum(abs(a - b) for a, b in zip(windowed, full)) / max(len(windowed), 1)
        if len(windowed) != len(full) or difference > MOST_MEAN_DIFFERENCE:
            fail(f"In a full screen that was not granted the title differs by {difference:.1f} in the mean from the "
                 "same window in windowed mode: it is drawn at another size than the window's")
        print(f"The title showed {colours} colours and the same in an ungranted full screen (mean difference "
              f"{difference:.1f}); the program quit cleanly")


if __name__ == "__main__":
    main()
