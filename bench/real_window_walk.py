"""Plays the real program in a virtual display by clicks, as a player would, and measures it on the screens where
something always moves: the opening page, the title, the map of a new game, the first letter waiting for a click and
its board left alone; then ten rounds of going back to the map, opening the letter again, reading it and rewriting it
on the board. On each screen it reports the share of a core that the whole process takes (the software driver's threads
with it), the frames shown a second and the pixels redrawn in each (counted by bench/bare/FrameCount.cpp, loaded with
LD_PRELOAD), and the memory held, resident and proportional; after each round, the memory held on the map.

    real_window_walk.py BUILD [RUNS]

The window is the one that the game first opens on a 1920 x 1080 desktop, 1600 x 900, and every click is placed in
it; the medians of RUNS walks (3) are given. With PROFILE set to a command, such as "heaptrack", it runs the game
under it, once. With KEEP_LOGS set to a folder, the game's user folder, with its log, is copied there at the end.
"""

import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SCREEN = "1920x1080x24"
WINDOW_NAME = "Second Draft"
MEASURED_SECONDS = 8
SETTLING_SECONDS = 3
ROUNDS = 10
# Where the buttons are in a window of 1600 x 900.
MIDDLE = (800, 450)
NEW_GAME = (220, 480)
NORMAL = (800, 532)
# The button that skips a film, a story or a tutorial, top right.
SKIP = (1533, 65)
FIRST_LETTER = (795, 215)
ITS_WINDOW = (800, 341)
BELOW_THE_LINES = (800, 600)
REWRITE = (1500, 843)
BACK = (100, 52)
WINDOW_SIZE = (1600, 900)


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


class Game:
    def __init__(self, build, folder, profile):
        self.folder = folder
        self.report = folder / "frames.txt"
        read_end, write_end = os.pipe()
        self.log = open(folder / "program.log", "w")
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten",
                                        "tcp"], pass_fds=(write_end,), stdout=self.log, stderr=self.log)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            fail("Xvfb did not start")
        self.environment = {**os.environ, "DISPLAY": f":{number}", "XDG_DATA_HOME": str(folder / "data"),
                            "ALSOFT_DRIVERS": "null", "FRAME_COUNT_REPORT": str(self.report)}
        self.environment.pop("SDL_VIDEODRIVER", None)
        preload = [f"LD_PRELOAD={build / 'FrameCount.so'}"] if not profile else []
        command = ["env", *preload, *shlex.split(profile or ""), str(build / "second-draft")]
        self.process = subprocess.Popen(command, cwd=build, env=self.environment, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.window = None
        deadline = time.monotonic() + 60
        while not self.window and time.monotonic() < deadline:
            time.sleep(0.2)
            found = self.xdotool("search", "--onlyvisible", "--name", WINDOW_NAME)
            self.window = found.splitlines()[0] if found else None
        if not self.window:
            self.close()
            fail("The game showed no window")
        self.pid = self.game_pid()

    def game_pid(self):
        """The game's own process, under env and any profiler."""
        for _ in range(50):
            waiting = [self.process.pid]
            while waiting:
                pid = waiting.pop()
                if Path(f"/proc/{pid}/comm").read_text().strip() == "second-draft":
                    return pid
                children = Path(f"/proc/{pid}/task/{pid}/children")
                waiting += [int(child) for child in children.read_text().split()] if children.exists() else []
            time.sleep(0.1)
        fail("The game's process was not found")

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.environment, capture_output=True,
                              text=True).stdout.strip()

    def click(self, point, wait=1.0):
        self.xdotool("mousemove", "--window", self.window, str(point[0]), str(point[1]), "click", "1")
        time.sleep(wait)

    def rest_pointer(self):
        # Over no button, so that nothing is hovered while the screen is measured.
        self.xdotool("mousemove", "--window", self.window, "5", "450")

    def ticks(self):
        fields = Path(f"/proc/{self.pid}/stat").read_text().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])

    def memory(self):
        values = {}
        for line in Path(f"/proc/{self.pid}/smaps_rollup").read_text().splitlines():
            name, _, rest = line.partition(":")
            if name in ("Rss", "Pss"):
                values[name] = int(rest.split()[0]) / 1024
        return values["Rss"], values["Pss"]

    def frames(self):
        try:
            words = dict(word.split("=") for word in self.report.read_text().split())
            return int(words["frames"]), int(words["pixels"])
        except (OSError, ValueError, KeyError):
            return 0, 0

    def measure(self):
        self.rest_pointer()
        time.sleep(SETTLING_SECONDS)
        ticks, (frames, pixels), start = self.ticks(), self.frames(), time.monotonic()
        time.sleep(MEASURED_SECONDS)
        seconds = time.monotonic() - start
        core = 100 * (self.ticks() - ticks) / os.sysconf("SC_CLK_TCK") / seconds
        frames_after, pixels_after = self.frames()
        shown = frames_after - frames
        resident, proportional = self.memory()
        return {"core": core, "frames": shown / seconds, "pixels": (pixels_after - pixels) / shown if shown else 0,
                "resident": resident, "proportional": proportional, "load": os.getloadavg()[0]}

    def close(self):
        if self.process.poll() is None:
            self.xdotool("key", "--window", self.window or "0", "--delay", "150", "Escape", "Escape")
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if os.environ.get("KEEP_LOGS"):
            subprocess.run(["cp", "-r", str(self.folder / "data"), os.environ["KEEP_LOGS"]])
        self.server.terminate()
        self.server.wait()
        self.log.close()


def open_letter(game):
    game.click(FIRST_LETTER, 2)
    game.click(ITS_WINDOW, 8)


def walk(build, profile):
    with tempfile.TemporaryDirectory() as folder:
        game = Game(build, Path(folder), profile)
        screens = {}
        try:
            time.sleep(2)
            screens["opening page"] = game.measure()
            for _ in range(3):
                game.click(MIDDLE)
            # The logos cannot be skipped.
            time.sleep(15)
            screens["title"] = game.measure()
            game.click(NEW_GAME, 3)
            game.click(NORMAL, 3)
            # The film, the story after it and the map's first tutorial.
            for _ in range(4):
                game.click(SKIP, 4)
            screens["map"] = game.measure()
            open_letter(game)
            screens["a letter waiting"] = game.measure()
            for _ in range(30):
                game.click(BELOW_THE_LINES, 0.7)
            game.click(REWRITE, 6)
            game.click(SKIP, 4)
            screens["the board idle"] = game.measure()
            rounds = []
            for _ in range(ROUNDS):
                game.click(BACK, 4)
                game.click(BACK, 6)
                rounds.append(game.memory()[0])
                open_letter(game)
                for _ in range(3):
                    game.click(BELOW_THE_LINES, 0.7)
                game.click(REWRITE, 6)
            game.click(BACK, 4)
            game.click(BACK, 6)
        finally:
            game.close()
        return screens, rounds


def main():
    build = Path(sys.argv[1]).resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    profile = os.environ.get("PROFILE")
    walks = [walk(build, profile) for _ in range(1 if profile else runs)]
    print(f"The real program in a {WINDOW_SIZE[0]} x {WINDOW_SIZE[1]} window, the medians of {len(walks)} walks:")
    print(f"{'screen':<18} {'% of a core':>11} {'frames/s':>9} {'pixels a frame':>15} {'MB resident':>12} "
          f"{'MB proportional':>16} {'load':>5}")
    for name in walks[0][0]:
        median = {key: statistics.median(screens[name][key] for screens, _ in walks) for key in walks[0][0][name]}
        print(f"{name:<18} {median['core']:>11.1f} {median['frames']:>9.1f} {median['pixels']:>15,.0f} "
              f"{median['resident']:>12.1f} {median['proportional']:>16.1f} {median['load']:>5.1f}")
    for index, (_, rounds) in enumerate(walks):
        print(f"Walk {index + 1}, MB resident on the map after each round: " +
              " ".join(f"{held:.0f}" for held in rounds))


if __name__ == "__main__":
    main()
