"""Which characters a font file draws, read from its character map."""

import functools
import struct
from pathlib import Path

from errors import ContentError, Place


def _table(data, start, tag):
    count = struct.unpack_from(">H", data, start + 4)[0]
    for record in range(start + 12, start + 12 + 16 * count, 16):
        name, _, offset, length = struct.unpack_from(">4sIII", data, record)
        if name == tag:
            return offset, length
    raise ValueError(f"the font has no '{tag.decode()}' table")


def _format4(data, at):
    segments = struct.unpack_from(">H", data, at + 6)[0] // 2
    ends = struct.unpack_from(f">{segments}H", data, at + 14)
    starts = struct.unpack_from(f">{segments}H", data, at + 16 + 2 * segments)
    deltas = struct.unpack_from(f">{segments}h", data, at + 16 + 4 * segments)
    range_at = at + 16 + 6 * segments
    offsets = struct.unpack_from(f">{segments}H", data, range_at)
    found = set()
    for index, (first, last, delta, offset) in enumerate(zip(starts, ends, deltas, offsets)):
        for code in range(first, min(last, 0xFFFE) + 1):
            if offset == 0:
                glyph = (code + delta) & 0xFFFF
            else:
                glyph = struct.unpack_from(">H", data, range_at + 2 * index + offset + 2 * (code - first))[0]
                glyph = (glyph + delta) & 0xFFFF if glyph else 0
            if glyph:
                found.add(code)
    return found


def _format12(data, at):
    groups = struct.unpack_from(">I", data, at + 12)[0]
    found = set()
    for group in range(groups):
        first, last, glyph = struct.unpack_from(">III", data, at + 16 + 12 * group)
        found.update(range(first + (glyph == 0), last + 1))
    return found


@functools.cache
def characters(path, index=0):
    """The code points that the face `index` of the file maps to a glyph."""
    data = Path(path).read_bytes()
    start = struct.unpack_from(">I", data, 12 + 4 * index)[0] if data[:4] == b"ttcf" else 0
    cmap, _ = _table(data, start, b"cmap")
    subtables = struct.unpack_from(">H", data, cmap + 2)[0]
    best = {}
    for record in range(cmap + 4, cmap + 4 + 8 * subtables, 8):
        platform, encoding, offset = struct.unpack_from(">HHI", data, record)
        kind = struct.unpack_from(">H", data, cmap + offset)[0]
        if (platform, encoding, kind) in ((3, 10, 12), (0, 4, 12), (0, 6, 12)):
            best[12] = cmap + offset
        elif (platform, encoding, kind) in ((3, 1, 4), (0, 3, 4)):
            best.setdefault(4, cmap + offset)
    if 12 in best:
        return frozenset(_format12(data, best[12]))
    if 4 in best:
        return frozenset(_format4(data, best[4]))
    raise ValueError("the font has no Unicode character map")


class Coverage:
    """What each language's faces draw: a character passes when every stack that the language may use has a face
    for it, since a text can be shown in any of them."""

    def __init__(self, source, table):
        self._source = Place(source)
        self._table = table
        self._stacks = {}

    def _faces(self, family):
        file, _, index = self._table["families"][family]["regular"].partition("#")
        try:
            return characters(file, int(index or 0))
        except (OSError, ValueError, struct.error) as error:
            raise ContentError(self._source, f"cannot read the characters of {file}: {error}") from None

    def _language_stacks(self, language):
        script = language.split("-")[1]
        if language not in self._stacks:
            names = {
                stack
                for bundle, assets in self._table["bundles"].items()
                if bundle in ("fonts-common", f"fonts-{script}")
                for stack in assets.values()
            }
            self._stacks[language] = [
                [self._faces(family) for family in self._table["stacks"][name]] for name in sorted(names)
            ]
        return self._stacks[language]

    def drawable(self, language, character):
        code = ord(character)
        return all(any(code in faces for faces in stack) for stack in self._language_stacks(language))
