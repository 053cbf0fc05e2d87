"""Checks that every offered language tells the whole game: each text there, with English's tags, in faces that draw it."""

import re
import unicodedata
from collections import Counter

import po
from errors import ContentError, Place, read_text

ENGLISH = "eng-latn-us"
# Settings of a language, not texts: the build derives or borrows them.
SETTINGS = ("FONT.", "BASICDATA.CONFIG.")
NOT_A_TEXT = "do not translate"
# What the text layout acts on itself rather than drawing; every other space, a no-break one too, needs a glyph.
LAYOUT = set(" \n\r\t")
TAG = re.compile(r"\[\[\[[^\[\]]*\]\]\]|\{\{\{[^{}]*\}\}\}|\[[^\[\]]*\]")


def not_to_translate(path):
    """The keys of a file that its comments mark as names or pictures rather than texts; a mark above the header
    marks every key of the file."""
    marked, pending, whole_file = set(), False, False
    for line in read_text(path).split("\n"):
        line = line.strip()
        if line.startswith("#"):
            pending = pending or NOT_A_TEXT in line
        elif line == 'msgid ""':
            whole_file, pending = whole_file or pending, False
        elif line.startswith("msgid "):
            if pending or whole_file:
                marked.add(line[len('msgid "') + 1 : -1])
            pending = False
    return marked


def tags(text):
    return Counter(TAG.findall(text))


def has_words(text):
    return any(unicodedata.category(character).startswith("L") for character in TAG.sub("", text))


def english_texts(folder):
    """Every English text that a language must have, by key: (its text, the file it is in, relative to the folder)."""
    found = {}
    for source in sorted(folder.rglob("*.po")):
        marked = not_to_translate(source)
        for _, full_key, text in po.read(source):
            key = full_key[1:]
            if key.startswith(SETTINGS) or key in marked or not has_words(text):
                continue
            found[key] = (text, source.relative_to(folder))
    return found


def language_texts(folder):
    """By key: (its text, its place)."""
    return {full_key[1:]: (text, place) for source in sorted(folder.rglob("*.po")) for place, full_key, text in po.read(source)}


def tag_difference(english, translation):
    wanted, found = tags(english), tags(translation)
    missing, extra = wanted - found, found - wanted
    parts = [f"lacks {' '.join(sorted(missing.elements()))}"] if missing else []
    parts += [f"adds {' '.join(sorted(extra.elements()))}"] if extra else []
    return "; ".join(parts)


def check(strings_folder, languages, drawable):
    """Answers a ContentError for each fault. `drawable(language, character)` tells whether its faces draw it."""
    english = english_texts(strings_folder / ENGLISH)
    all_english = language_texts(strings_folder / ENGLISH)
    errors = []
    for language in languages:
        if language == ENGLISH:
            continue
        folder = strings_folder / language
        own = language_texts(folder) if folder.is_dir() else {}
        for key, (text, file) in english.items():
            if key not in own:
                errors.append(ContentError(Place(folder / file), f"{language} lacks '{key}'"))
        for key, (text, place) in own.items():
            original = all_english.get(key)
            if original is not None and (difference := tag_difference(original[0], text)):
                errors.append(ContentError(place, f"the tags of '{key}' differ from English's: {difference}"))
    for language in languages:
        folder = strings_folder / language
        for key, (text, place) in (language_texts(folder) if folder.is_dir() else {}).items():
            if key.startswith(SETTINGS):
                continue
            undrawn = sorted({c for c in TAG.sub("", text) if c not in LAYOUT and not drawable(language, c)})
            if undrawn:
                shown = " ".join(f"'{c}' (U+{ord(c):04X})" for c in undrawn)
                errors.append(ContentError(place, f"{language}'s faces cannot draw {shown} of '{key}'"))
    return errors
