#!/usr/bin/env python3
"""Builds content/ into <output>/assets, and each of tests/fixtures/ into <output>/fixtures. See docs/content.md."""

import argparse
import fcntl
import os
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True

import jobs
import output
import translations
from art import plan_art
from errors import ContentError
from faces import Coverage
from figures import plan_figures
from films import plan_films
from fonts import font_keys, plan_fonts
from pictures import Painter
from plan import Plan
from scenes import plan_scenes
from sound import plan_sound
from story import plan_config, plan_story, read_json
from strings import Strings
from templates import Library

TOOLS = Path(__file__).resolve().parent
SOURCE_NAMES = ("art", "figures", "films", "scenes", "sound", "story", "strings", "gameconfig.json")


def plan_folder(folder, strings, art_folders, base=None):
    plan = Plan()
    strings.read(plan, folder)
    strings.plan(plan)
    plan_config(plan, folder / "gameconfig.json")
    plan_story(plan, folder / "story")
    plan_scenes(plan, folder / "scenes")
    plan_sound(plan, folder / "sound")
    with plan.noting_errors():
        plan_fonts(plan, folder / "fonts.json")
    with plan.noting_errors():
        painter = Painter(Library(art_folders, strings))
        plan_art(plan, folder / "art", painter)
        plan_figures(plan, folder / "figures", painter)
        if base:
            plan.lay_over(base)
        plan_films(plan, folder / "films", painter)
    return plan


def check_languages(plan, content):
    """Every language that the game offers must hold the whole game; English stands in only for the others."""
    with plan.noting_errors():
        config, fonts = content / "gameconfig.json", content / "fonts.json"
        offered = read_json(config).get("AVAILABLE_LANGUAGES", []) if config.exists() else []
        drawable = Coverage(fonts, read_json(fonts)).drawable if fonts.exists() else lambda language, character: True
        plan.errors += translations.check(content / "strings", [tag.lower() for tag in offered], drawable)


def make_plans(content, fixtures):
    """Answers the game's plan, and each fixture's by name."""
    keys = font_keys(content / "fonts.json")
    strings = Strings(keys)
    game = plan_folder(content, strings, [content / "art"])
    check_languages(game, content)
    return game, {
        folder.name: plan_folder(folder, Strings(keys, strings), [folder / "art", content / "art"], game)
        for folder in fixtures
    }


def fingerprint(folders):
    """Changes whenever a file under the folders does."""
    found = []
    for folder in folders:
        for parent, _, names in os.walk(folder):
            for name in names:
                status = os.stat(os.path.join(parent, name))
                found.append((parent, name, status.st_size, status.st_mtime_ns))
    return jobs.digest(sorted(found))


def build(source, destination):
    """Answers the errors met. With any, the assets folders are left as they were."""
    started = time.monotonic()
    content, assets, stamp = source / "content", destination / "assets", destination / "content.stamp"
    candidates = sorted((source / "tests/fixtures").glob("*"))
    fixtures = [folder for folder in candidates if any((folder / name).exists() for name in SOURCE_NAMES)]
    current = fingerprint([TOOLS, content, *fixtures])
    folders = [assets, *(destination / "fixtures" / folder.name for folder in fixtures)]
    if stamp.exists() and stamp.read_text() == current and all(map(output.is_intact, folders)):
        return []

    game, overlays = make_plans(content, fixtures)
    plans = [game, *overlays.values()]
    errors = [error for plan in plans for error in plan.errors]
    errors += jobs.run(job for plan in plans for job in plan.jobs())
    if errors:
        return errors
    stamp.unlink(missing_ok=True)
    output.write(game, assets)
    for name, plan in overlays.items():
        output.write(plan, destination / "fixtures" / name, shared_with=assets)
    stamp.write_text(current)
    print(f"Content built in {time.monotonic() - started:.1f} s")
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", type=Path, default=TOOLS.parents[1], help="the repository")
    parser.add_argument("--output", type=Path, required=True, help="the folder of the program")
    arguments = parser.parse_args()
    arguments.output.mkdir(parents=True, exist_ok=True)
    with open(arguments.output / "content.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            errors = build(arguments.source.resolve(), arguments.output.resolve())
        except ContentError as error:
            errors = [error]
    for message in dict.fromkeys(map(str, errors)):
        print(message, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
