"""Runs the content build on small made-up source trees."""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools/content"
sys.dont_write_bytecode = True
sys.path.insert(0, str(TOOLS))

import bundle
import po
import raster

ENGLISH, SIMPLIFIED, TRADITIONAL, FRENCH = "eng-latn-us", "cmn-hans-cn", "cmn-hant-cn", "fra-fren-fr"


def svg(body="", side=8):
    return f'<svg width="{side}" height="{side}">\n{body}</svg>'


def square(colour):
    return svg(f'<rect width="8" height="8" fill="{colour}"/>')


class BuildTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def write(self, files, folder="content"):
        for name, text in files.items():
            path = self.root / folder / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")

    def start(self, output="build"):
        command = [sys.executable, TOOLS / "build.py", "--source", self.root, "--output", self.root / output]
        environment = os.environ | {"XDG_CACHE_HOME": str(self.root / "cache")}
        return subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def finish(self, build):
        _, errors = build.communicate()
        self.assertEqual((build.returncode, errors), (0, ""))

    def build(self):
        self.finish(self.start())

    def path(self, file, folder="build/assets"):
        return self.root / folder / "AssetBundles" / file

    def assets(self, file, folder="build/assets"):
        return {entry.name: entry.data for entry in bundle.read(self.path(file, folder), bundle.offset_of(file))}

    def table(self, language, folder="build/assets"):
        merged = self.root / "merged.po"
        merged.write_bytes(self.assets(f"localization.bundle.{language}", folder)["strings.po"])
        return {key[1:]: text for _, key, text in po.read(merged)}

    def test_every_bad_source_is_reported_with_its_file_and_line(self):
        faults = {
            "art/a/unclosed.svg": (svg("<g>\n"), 3),
            "art/a/expression.svg": (svg('<rect x="{{nothing}}"/>'), 2),
            "art/a/escape.svg": (svg('<rect x="{{mix.__globals__}}"/>'), 2),
            "art/a/reference.svg": (svg('<rect fill="url(#nothing)"/>'), 2),
            "art/a/endless.svg": (svg('<include src="endless.svg"/>'), 2),
            "art/a/sizeless.svg": (svg(side=0), 1),
            "scenes/main.xml": ('<Scene>\n<Node name="a" name="b"/></Scene>', 2),
            "figures/a/headless.xml": ('<skeleton>\n<bone sprite="head"/></skeleton>', 2),
            "films/empty.xml": ('<film>\n<shot picture="b/nothing" seconds="1"/></film>', 2),
            "sound/a/tune.abc": ("X:1\nK:C\nCD?EF|\n", 3),
            "sound/a/rests.abc": ("X:1\nK:C\nz8|\n", 1),
            "sound/b/effects.sfx": ("[a]\nsynth = 0.1 sine 440 -> nonsense", 2),
            "sound/c/circle.sfx": ("[a]\nuse = a", 2),
            "story/data/COMMA.json": ('{\n"a": 1,\n}', 3),
            "story/data/TWICE.json": ('{"a": 1,\n"a": 2}', 2),
            f"strings/{ENGLISH}/key.po": (po.HEADER + 'msgid "UI.A.B"\nmsgstr ""', 3),
            f"strings/{ENGLISH}/newline.po": (po.to_text({"UI.A.C": "ends\n"}), 4),
            f"strings/{ENGLISH}/repeat.po": (po.to_text({"UI.A.C": "again"}), 3),
        }
        self.write({name: text for name, (text, _) in faults.items()})
        build = self.start()
        _, errors = build.communicate()
        self.assertEqual(build.returncode, 1)
        for name, (_, line) in faults.items():
            with self.subTest(name):
                self.assertIn(f"{name}:{line}: error:", errors)

    def test_gaps_are_filled_from_the_closest_language_but_never_wrap_settings_or_platform_variants(self):
        english = {"UI.A.ONE": "one", "UI.A.TWO": 'two "2"\n\\', "UI.A.ONE/CONSOLE": "press"}
        english["BASICDATA.CONFIG.LINE_WRAP_ENGINE"] = "Words"
        self.write(
            {
                f"strings/{ENGLISH}/a.po": po.to_text(english),
                f"strings/{SIMPLIFIED}/deep/a.po": po.to_text({"UI.A.ONE": "一"}),
                f"strings/{TRADITIONAL}/a.po": po.to_text({"UI.A.TWO": ""}),
                "story/data/LANGUAGE.json": json.dumps({"LANGUAGE": [{"VARIANTS": ["fra-Fren-FR"]}]}),
            }
        )
        self.build()
        self.assertEqual(self.table(ENGLISH), english)
        self.assertEqual(self.table(TRADITIONAL), {"UI.A.ONE": "一", "UI.A.TWO": english["UI.A.TWO"]})
        self.assertEqual(self.table(FRENCH), {"UI.A.ONE": "one", "UI.A.TWO": english["UI.A.TWO"]})

    def test_an_offered_language_must_hold_every_text_with_its_tags_in_faces_that_draw_it(self):
        face = "/usr/share/fonts/truetype/vollkorn/Vollkorn-Regular.ttf"
        english = {
            "UI.A.ONE": "one [cr]red[/cr] word[br]",
            "UI.A.TWO": "two",
            "UI.A.TWO/CONSOLE": "press {{{count}}}",
            "UI.A.NAME": "opening_page1",
            "UI.A.SIZE": "30",
            "FONT.A.A_FONT": "SERIF",
        }
        english_file = po.to_text(english).replace('msgid ".UI.A.NAME"', '#. A name: do not translate.\nmsgid ".UI.A.NAME"')
        french = {"UI.A.ONE": "un mot [cr]rouge[br][br]", "UI.A.TWO/CONSOLE": "appuyez {{{count}}} 😀", "UI.A.EXTRA": "en plus"}
        self.write(
            {
                "gameconfig.json": json.dumps({"AVAILABLE_LANGUAGES": ["eng-Latn-US", "fra-Fren-FR"]}),
                "fonts.json": json.dumps(
                    {
                        "families": {"Serif": {"regular": face}},
                        "stacks": {"serif": ["Serif"]},
                        "bundles": {"fonts-common": {"Serif_Dynamic": "serif"}},
                        "keys": {},
                    }
                ),
                f"strings/{ENGLISH}/deep/a.po": english_file,
                f"strings/{ENGLISH}/names.po": "# Names: do not translate.\n" + po.to_text({"UI.B.PICTURE": "ev_ferry"}),
                f"strings/{FRENCH}/deep/a.po": po.to_text(french),
                # Not offered: English stands in for it.
                f"strings/{SIMPLIFIED}/a.po": po.to_text({"UI.A.ONE": "一"}),
            }
        )
        build = self.start()
        _, errors = build.communicate()
        self.assertEqual(build.returncode, 1)
        french_file = f"strings/{FRENCH}/deep/a.po"
        self.assertEqual(
            sorted(re.findall(r"content/(strings/.*)", errors)),
            [
                f"{french_file}:1: error: fra-fren-fr lacks 'UI.A.TWO'",
                f"{french_file}:3: error: the tags of 'UI.A.ONE' differ from English's: lacks [/cr]; adds [br]",
                f"{french_file}:5: error: fra-fren-fr's faces cannot draw '😀' (U+1F600) of 'UI.A.TWO/CONSOLE'",
            ],
        )

    def test_font_settings_start_from_english_with_the_scripts_own_fonts(self):
        english = {"A_FONT": "SERIF", "A_SIZE": "30", "A_SIZE/PSV": "40", "B_SIZE": "20", "B_SIZE/PSV": "25"}
        self.write(
            {
                "fonts.json": json.dumps({"bundles": {}, "keys": {"hans": {"SERIF": "BRUSH"}}}),
                f"strings/{ENGLISH}/a.po": po.to_text({f"FONT.X.{key}": text for key, text in english.items()}),
                f"strings/{SIMPLIFIED}/a.po": po.to_text({"FONT.X.B_SIZE": "22"}),
            }
        )
        self.build()
        expected = {"A_FONT": "BRUSH", "A_SIZE": "30", "A_SIZE/PSV": "40", "B_SIZE": "22"}
        self.assertEqual(self.table(SIMPLIFIED), {f"FONT.X.{key}": text for key, text in expected.items()})

    def test_a_picture_with_words_is_drawn_for_each_language(self):
        self.write(
            {
                "art/a/label.svg": svg("<text y='20'>{{text('UI.A.YES')}}</text>", 32),
                "art/a/plain.svg": square("red"),
                f"strings/{ENGLISH}/a.po": po.to_text({"UI.A.YES": "Yes"}),
                f"strings/{FRENCH}/a.po": po.to_text({"UI.A.YES": "Oui"}),
            }
        )
        self.build()
        english, french = self.assets("a.bundle"), self.assets(f"a.bundle.{FRENCH}")
        self.assertNotEqual(english["label"], french["label"])
        self.assertEqual(english["plain"], french["plain"])

    def test_a_shape_with_a_drop_shadow_is_drawn_over_its_shadow(self):
        shadow = '<filter id="s" height="300%"><feDropShadow dx="0" dy="4" stdDeviation="0.1"/></filter>'
        self.write({"art/a/card.svg": svg(f'{shadow}<rect width="8" height="4" fill="red" filter="url(#s)"/>')})
        self.build()
        (self.root / "card.webp").write_bytes(self.assets("a.bundle")["card"])
        rows = raster.read_rows(self.root / "card.webp")
        self.assertEqual([list(rows[y][16:20]) for y in (1, 6)], [[255, 0, 0, 255], [0, 0, 0, 255]])

    def test_an_edit_reaches_what_uses_it_and_nothing_else_is_rewritten(self):
        self.write(
            {
                "art/a/source.svg": square("red"),
                "art/thumbs/all.svg": svg('<variant name="{{item}}" each="a/*"/><include src="a/{{item}}"/>'),
                "art/other/still.svg": square("blue"),
                "art/gone/old.svg": square("green"),
            }
        )
        self.build()
        written = self.path("other.bundle").stat().st_mtime_ns
        self.write({"art/a/source.svg": square("blue")})
        (self.root / "content/art/gone/old.svg").unlink()
        self.build()
        self.assertEqual(self.assets("thumbs.bundle")["source"], self.assets("other.bundle")["still"])
        self.assertEqual(self.path("other.bundle").stat().st_mtime_ns, written)
        self.assertFalse(self.path("gone.bundle").exists())

        self.path("a.bundle").unlink()
        self.build()
        self.assertIn("source", self.assets("a.bundle"))

    def test_the_manifest_lists_every_file_written_with_its_checksum_and_size(self):
        def listed(folder):
            entries = {entry.name: entry for entry in bundle.read(self.path("AssetBundles", folder))}
            self.assertEqual(entries["ShippedFiles"].kind, bundle.Kind.TEXT)
            lines = entries["ShippedFiles"].data.decode().splitlines()
            return {name: (crc, int(size)) for crc, size, name in (line.split(" ", 2) for line in lines)}

        def on_disk(folder):
            root = self.root / folder
            files = (path for path in root.rglob("*") if path.is_file() and path.name != ".contents.json")
            names = {path.relative_to(root).as_posix(): path.read_bytes() for path in files}
            del names["AssetBundles/AssetBundles"]
            return {name: (f"{zlib.crc32(data):08x}", len(data)) for name, data in names.items()}

        self.write({"art/a/p.svg": square("red"), "story/data/B.json": "[2]", "gameconfig.json": "{}"})
        self.write({"story/data/B.json": "[3]"}, "tests/fixtures/small")
        self.build()
        for folder in ("build/assets", "build/fixtures/small"):
            files = on_disk(folder)
            self.assertIn("AssetBundles/a.bundle", files)
            # Checked by what it holds, and edited by testers.
            self.assertIn("gameconfig.json", files)
            del files["gameconfig.json"]
            self.assertEqual(listed(folder), files)

        self.write({"art/a/p.svg": square("blue")})
        self.build()
        changed = "AssetBundles/a.bundle"
        self.assertEqual(listed("build/assets")[changed], on_disk("build/assets")[changed])

    def test_builds_that_share_a_cache_may_run_at_once(self):
        frames = '<variant name="f{{i}}" count="12"/><rect width="{{i}}" height="8"/>'
        self.write({"art/a/atlas/frames.svg": svg(frames, 16), "sound/a/a.sfx": "[hiss]\nsynth = 0.1 pinknoise"})
        for build in [self.start(f"build{number}") for number in range(3)]:
            self.finish(build)
        results = {self.path("a.bundle", f"build{number}/assets").read_bytes() for number in range(3)}
        self.assertEqual(len(results), 1)

    def test_a_fixture_replaces_assets_and_strings_and_links_the_rest(self):
        strings = f"strings/{ENGLISH}"
        self.write({"story/data/A/1.json": "[1]", "story/data/B.json": "[2]", "art/a/p.svg": square("red")})
        self.write({f"{strings}/game.po": po.to_text({"UI.A.ONE": "one", "UI.A.TWO": "two"})})
        overlay = {"story/data/A.json": "[3]", f"{strings}/test.po": po.to_text({"UI.A.TWO": "deux"})}
        self.write(overlay, "tests/fixtures/small")
        self.build()
        fixture = "build/fixtures/small"
        self.assertEqual(self.assets("data.bundle", fixture), {"A": b"[3]", "B": b"[2]"})
        self.assertEqual(self.table(ENGLISH, fixture), {"UI.A.ONE": "one", "UI.A.TWO": "deux"})
        self.assertEqual(self.table(ENGLISH)["UI.A.TWO"], "two")
        self.assertEqual(self.path("a.bundle", fixture).resolve(), self.path("a.bundle").resolve())


class ShippedTranslations(unittest.TestCase):
    """The interface, the opening scene and the first three letters with their tutorials are written in every language;
    only the rest of the story may fall back to English."""

    STRINGS = TOOLS.parents[1] / "content/strings"
    EVERY_LANGUAGE = ("ui/", "scenes/opening.po", "letters/0001.po", "letters/0002.po", "letters/0003.po",
                      "tutorials/first-letters.po")
    WORDS = re.compile(r"[^\W\d_]{2}")
    NOT_WORDS = re.compile(r"\[\[\[.*?\]\]\]|\[[^\]]*\]")

    def entries(self, language):
        """Each key, with its file and whether a translator is told to leave it alone."""
        found = {}
        for path in sorted((self.STRINGS / language).rglob("*.po")):
            text = path.read_text(encoding="utf-8")
            for match in re.finditer(r'((?:#.*\n)*)msgid ((?:".*"\n)+)', text):
                key = "".join(re.findall(r'"(.*)"', match[2]))
                if key:
                    found[key] = (path.relative_to(self.STRINGS / language).as_posix(), "do not translate" in match[1])
        return found

    def test_the_first_hour_is_translated_into_every_language(self):
        english = self.entries(ENGLISH)
        texts = {key: text for path in (self.STRINGS / ENGLISH).rglob("*.po") for _, key, text in po.read(path)}
        wanted = {
            key
            for key, (file, left_alone) in english.items()
            if file.startswith(self.EVERY_LANGUAGE) and not left_alone and not key.startswith(".FONT.")
            and self.WORDS.search(self.NOT_WORDS.sub("", texts[key]))
        }
        self.assertGreater(len(wanted), 100)
        languages = sorted(folder.name for folder in self.STRINGS.iterdir() if folder.name != ENGLISH)
        self.assertEqual(len(languages), 6)
        for language in languages:
            with self.subTest(language):
                self.assertEqual(sorted(wanted - self.entries(language).keys()), [])


    def test_interface_texts_hold_no_markup_that_would_show_as_it_stands(self):
        # Messages, buttons and labels show their text as it is: a line break is a "\\n". Only the red-hint marks
        # of the difficulty descriptions, which are performed like a letter, and the [[[placeholders]]] are allowed.
        allowed = re.compile(r"\[\[\[\w+\]\]\]|\[/?cr\]")
        for path in sorted(self.STRINGS.glob("*/ui/*.po")):
            for _, key, text in po.read(path):
                with self.subTest(f"{path.relative_to(self.STRINGS)} {key}"):
                    self.assertEqual(re.findall(r"\[[^\]]*\]", allowed.sub("", text)), [])


if __name__ == "__main__":
    unittest.main()
