"""Reads, writes and checks PO files, as far as the game uses the format."""

import re
from collections import defaultdict

from errors import ContentError, Place, read_text
from jobs import StepFailed, run_tool

HEADER = 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n'
LINE = re.compile(r'(?:(msgctxt|msgid|msgstr) )?"(.*)"')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}
ESCAPED = str.maketrans({character: "\\" + letter for letter, character in ESCAPES.items()})


def _unescape(text):
    return re.sub(r"\\(.)", lambda match: ESCAPES.get(match[1], match[0]), text) if "\\" in text else text


def read(path):
    """Answers (place, key, text) for every entry but the header."""
    entries, field = [], None
    for number, line in enumerate(read_text(path).split("\n"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        match = LINE.fullmatch(line)
        if not match or not (match[1] or field):
            raise ContentError(Place(path, number), "expected msgctxt, msgid, msgstr or a quoted text")
        if not entries or match[1] and "msgstr" in entries[-1][1]:
            entries.append((Place(path, number), defaultdict(str)))
        field = match[1] or field
        entries[-1][1][field] += _unescape(match[2])
    keyed = [(place, fields["msgid"] + fields["msgctxt"], fields["msgstr"]) for place, fields in entries]
    return [entry for entry in keyed if entry[1]]


def to_text(texts):
    escaped = ((key.translate(ESCAPED), text.translate(ESCAPED)) for key, text in texts.items())
    return HEADER + "".join(f'msgid ".{key}"\nmsgstr "{text}"\n' for key, text in escaped)


def check(output, data):
    try:
        run_tool("msgfmt", "--check", "-o", "/dev/null", "-", stdin=data)
    except StepFailed as failure:
        faults = re.findall(r"<stdin>:(\d+):(?:\d+:)? (?!warning)(.*)", str(failure))
        if faults:
            raise StepFailed(f"msgfmt: {faults[0][1]}", int(faults[0][0])) from None
        raise
    output.touch()
