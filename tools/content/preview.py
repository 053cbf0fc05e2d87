#!/usr/bin/env python3
"""Draws SVG sources or the parts of figures as one PNG: a single picture as it is, several as a labelled sheet."""

import argparse
import base64
import math
import sys
import tempfile
from pathlib import Path
from xml.sax.saxutils import escape

sys.dont_write_bytecode = True

import jobs
import raster
from errors import ContentError
from figures import take_apart
from fonts import font_keys
from pictures import Painter
from plan import Plan, sources
from strings import ENGLISH, Strings
from templates import Library

CONTENT = Path(__file__).resolve().parents[2] / "content"
SHEET_WIDTH = 1920
GAP = 12
LABEL_HEIGHT = 22
MIN_CELL_WIDTH = 130


def named_pictures(painter, paths, language):
    for path in paths:
        for source in sources(path, "*.svg") if path.is_dir() else [path]:
            for variant in painter.library.variants(source):
                if source.suffix == ".svg":
                    yield variant.name, painter.paint(variant, language)
                else:
                    yield from take_apart(painter, variant)[1].items()


def lay_out(pictures):
    """Answers (name, job, x, y, size) for each picture, in rows, and the size of the sheet."""
    widest = SHEET_WIDTH / math.ceil(math.sqrt(len(pictures))) - 2 * GAP
    cells, x, y, bottom, right = [], GAP, GAP, 0, 0
    for name, picture in pictures:
        shrink = min(1, widest / max(picture.size)) if len(pictures) > 1 else 1
        size = [max(1, round(side * shrink)) for side in picture.size]
        if x + size[0] > SHEET_WIDTH and cells:
            x, y = GAP, bottom
        cells.append((name, picture.png(size), x, y, size))
        x += max(size[0], MIN_CELL_WIDTH) + GAP
        bottom, right = max(bottom, y + size[1] + LABEL_HEIGHT + GAP), max(right, x)
    return cells, (right, bottom)


def sheet_svg(cells, size, background):
    body = [f'<rect width="100%" height="100%" fill="{background}"/>']
    for name, job, x, y, (width, height) in cells:
        data = base64.b64encode(job.path.read_bytes()).decode()
        body.append(f'<image x="{x}" y="{y}" width="{width}" height="{height}" href="data:image/png;base64,{data}"/>')
        body.append(f'<text x="{x}" y="{y + height + 16}" font-family="Open Sans" font-size="13">{escape(name)}</text>')
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{size[0]}" height="{size[1]}">{"".join(body)}</svg>'


def preview(arguments):
    strings = Strings(font_keys(CONTENT / "fonts.json"))
    strings.read(Plan(), CONTENT)
    painter = Painter(Library([CONTENT / "art"], strings))
    pictures = list(named_pictures(painter, [path.resolve() for path in arguments.sources], arguments.language))
    if not pictures:
        sys.exit("There is nothing to draw.")
    cells, size = lay_out(pictures)
    if errors := jobs.run(job for _, job, *_ in cells):
        raise errors[0]
    raster.draw_png(arguments.output, sheet_svg(cells, size, arguments.background), *size)
    print(arguments.output)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sources", type=Path, nargs="+", help="SVG files, folders of them, or figures")
    parser.add_argument("-o", "--output", type=Path, default=Path(tempfile.gettempdir()) / "preview.png")
    parser.add_argument("-b", "--background", default="#8d949b")
    parser.add_argument("-l", "--language", default=ENGLISH)
    try:
        preview(parser.parse_args())
    except (ContentError, jobs.StepFailed, OSError) as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
