"""Plans strings/: each language's PO files become one table, with its gaps filled from other languages."""

from collections import defaultdict

import po
from bundle import Kind
from errors import ContentError, Place
from jobs import Job
from plan import Asset, sources, split_source
from story import read_json

ENGLISH = "eng-latn-us"
CHINESE = {"cmn", "zho"}
FONT_FILE = "FONT."
WRAP_SETTINGS = "BASICDATA.CONFIG.LINE_WRAP_"
LOCAL_SUFFIX = ".local.po"


def match_score(wanted, candidate):
    """How well one language tag stands in for another, as the game itself scores it."""
    (language, *codes), (other_language, *other_codes) = wanted.split("-"), candidate.split("-")
    if language != other_language and not {language, other_language} <= CHINESE:
        return 0
    score = 8 if language == other_language else 4
    return score + sum(points for points, mine, theirs in zip((2, 1), codes, other_codes) if mine == theirs)


def _is_platform_variant(key):
    return "/" in key


def _may_be_borrowed(key):
    return not (key.startswith((FONT_FILE, WRAP_SETTINGS)) or _is_platform_variant(key))


class Strings:
    """Texts by language and "FILE.SHEET.KEY". `font_keys` exchanges English's font keys, by script."""

    def __init__(self, font_keys, base=None):
        self._font_keys = font_keys
        self._own = defaultdict(dict, {ENGLISH: {}})
        self._local = defaultdict(dict)
        self._filled = {}
        if base:
            self._own.update({language: dict(texts) for language, texts in base._own.items()})
            self._local.update({language: dict(texts) for language, texts in base._local.items()})

    @property
    def languages(self):
        return sorted(self._own)

    def read(self, plan, content):
        with plan.noting_errors():
            self._read_language_list(content / "story/data/LANGUAGE.json")
        defined = {}
        for source in sources(content / "strings", "*.po"):
            with plan.noting_errors():
                self._read_file(source, split_source(source, content / "strings")[0], defined)
                plan.checks.append(Job(Place(source), po.check, source.read_bytes()))

    def _read_language_list(self, source):
        if source.exists():
            for language in read_json(source).get("LANGUAGE", []):
                for tag in language.get("VARIANTS", []):
                    self._own.setdefault(tag.lower(), {})

    def _read_file(self, source, language, defined):
        if language != language.lower() or language.count("-") != 2:
            raise ContentError(Place(source), f"expected a folder named like '{ENGLISH}', not '{language}'")
        is_local = source.name.endswith(LOCAL_SUFFIX)
        texts = (self._local if is_local else self._own)[language]
        for place, full_key, text in po.read(source):
            _, *names = full_key.split(".")
            if len(names) != 3 or any(name != name.upper() for name in names[:2]):
                raise ContentError(place, f"expected a key like '.FILE.SHEET.Key', not '{full_key}'")
            key = ".".join(names)
            first = defined.setdefault((language, is_local, key), place)
            if first != place:
                raise ContentError(place, f"'{key}' is already defined at {first}")
            if text or language == ENGLISH or not _may_be_borrowed(key):
                texts[key] = text

    def _font_base(self, language):
        own = self._own[language]
        exchange = self._font_keys.get(language.split("-")[1], {})
        # A language that sets a key has overruled English's platform variants of it too.
        return {
            key: exchange.get(text, text)
            for key, text in self._own[ENGLISH].items()
            if key.startswith(FONT_FILE) and key.partition("/")[0] not in own
        }

    def table(self, language):
        if language not in self._filled:
            kin = [other for other in self.languages if other != language and match_score(language, other) > 0]
            texts = self._font_base(language)
            for lender in (ENGLISH, *sorted(kin, key=lambda other: match_score(language, other))):
                texts.update((key, text) for key, text in self._own[lender].items() if _may_be_borrowed(key))
            self._filled[language] = texts | self._own[language]
        return self._filled[language]

    def text(self, language, key):
        if language not in self._own or key not in self.table(language):
            raise ValueError(f"there is no text '{key}' in {language}")
        return self.table(language)[key]

    def plan(self, plan):
        for language in self.languages:
            for name, texts in (("strings.po", self.table(language)), ("strings-local.po", self._local[language])):
                plan.add(None, f"localization.{language}", Asset(name, Kind.TEXT, po.to_text(texts).encode()))
