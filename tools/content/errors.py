"""The one kind of failure that the content build reports: a fault in a source, with its place."""

import os
from pathlib import Path
from typing import NamedTuple


class Place(NamedTuple):
    path: Path
    line: int = 1

    def __str__(self):
        return f"{os.path.normpath(self.path)}:{self.line}"


class ContentError(Exception):
    def __init__(self, place, message):
        super().__init__(f"{place}: error: {message}")


def read_text(path):
    data = path.read_bytes()
    try:
        return data.decode("utf-8-sig")
    except UnicodeDecodeError as error:
        raise ContentError(Place(path, data.count(b"\n", 0, error.start) + 1), "expected UTF-8 text") from None


def parse_numbers(place, what, text, *counts):
    """The numbers of a blank-separated list, which must hold one of `counts` of them."""
    try:
        numbers = [float(word) for word in text.split()]
    except ValueError:
        numbers = []
    if len(numbers) not in counts:
        raise ContentError(place, f"{what} should be {' or '.join(map(str, counts))} number(s), not '{text}'")
    return numbers
