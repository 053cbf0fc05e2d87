"""The bundle packer. `src/engine/assets/Archive.cpp` reads what it writes.

After the filler, a bundle is (numbers are 32-bit, little-endian; offsets count from the magic):

    header    "SDB1", the bundle's size, the number of entries
    index     for each entry: kind, the CRC-32 of its data, then offset and size of its name, properties and data
    contents  names, properties (lines of name=value) and data

A sub-asset is an entry named "asset@sub-asset".
"""

import enum
import struct
import zlib
from typing import NamedTuple

MAGIC = b"SDB1"
HEADER = struct.Struct("<4sII")
RECORD = struct.Struct("<8I")

# Shared with src/engine/assets/Bundle.h.
OFFSET_MODULUS = 193
OFFSET_ADDEND = 24


class Kind(enum.IntEnum):
    TEXT = 1
    PICTURE = 2
    SPRITE = 3
    TRIM_TABLE = 4
    MATERIAL = 5
    FONT = 6
    SOUND = 7
    SKELETON = 8
    SCENE = 9
    MANIFEST = 10


class Entry(NamedTuple):
    name: str
    kind: Kind
    data: bytes = b""
    properties: str = ""


def properties(**values):
    def spell(value):
        if isinstance(value, (list, tuple)):
            return " ".join(map(spell, value))
        return f"{value:g}" if isinstance(value, float) else str(value)

    return "".join(f"{name}={spell(value)}\n" for name, value in values.items())


def _signed(number):
    return (number + 2**31) % 2**32 - 2**31


def _utf16_units(text):
    return [unit for (unit,) in struct.iter_unpack("<H", text.encode("utf-16-le"))]


def offset_of(file_name):
    """How many filler bytes precede the bundle in a file. Language variants share their bundle's offset."""
    words = file_name.lower().split(".")
    if len(words) > 2:
        words.pop()
    if len(words) < 2 or words[-1] != "bundle":
        return 0
    hashed = 0
    for unit in _utf16_units(".".join(words)):
        hashed = _signed(hashed * 33 + unit)
    return abs(hashed) % OFFSET_MODULUS + OFFSET_ADDEND


def sprite_name_hash(name):
    lanes = [5381, 5381]
    for position, unit in enumerate(_utf16_units(name)):
        lanes[position % 2] = (lanes[position % 2] * 33 ^ unit) % 2**32
    return _signed(lanes[0] + lanes[1] * 1566083941)


def trim_table(trims):
    """From {sprite name: (left, bottom, right, top)}: records of a hash and four floats, sorted by hash."""
    rows = sorted((sprite_name_hash(name), *trim) for name, trim in trims.items())
    return b"".join(struct.pack("<i4f", *row) for row in rows)


def write(path, entries, offset=0):
    index, contents = [], []
    end = HEADER.size + RECORD.size * len(entries)
    for entry in sorted(entries):
        spans = []
        for field in (entry.name.encode(), entry.properties.encode(), entry.data):
            spans += [end, len(field)]
            contents.append(field)
            end += len(field)
        index.append(RECORD.pack(entry.kind, zlib.crc32(entry.data), *spans))
    with open(path, "wb") as file:
        file.writelines([bytes(offset), HEADER.pack(MAGIC, end, len(entries)), *index, *contents])


def read(path, offset=0):
    data = path.read_bytes()[offset:]
    _, _, count = HEADER.unpack_from(data)
    entries = []
    for kind, _, *spans in RECORD.iter_unpack(data[HEADER.size : HEADER.size + RECORD.size * count]):
        name, described, payload = (data[start : start + size] for start, size in zip(spans[::2], spans[1::2]))
        entries.append(Entry(name.decode(), Kind(kind), payload, described.decode()))
    return entries
