"""Plans films/: pans over the game's pictures, with captions and music."""

from xml.sax.saxutils import escape

import footage
import raster
from bundle import Kind
from errors import ContentError
from jobs import Job
from plan import sources
from strings import ENGLISH
from templates import Expansion

STILL_WIDTH = 1920
CAPTION_SIZE = "36"
LINE_HEIGHT_EMS = 1.45
BOTTOM_MARGIN = 56
FACES = {"hans": "LXGW WenKai", "hant": "LXGW WenKai", "jpan": "LXGW WenKai"}
CAPTION_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">
<filter id="halo" filterUnits="userSpaceOnUse"><feGaussianBlur stdDeviation="7"/></filter>
<g font-family="{face}, Noto Sans CJK SC" text-anchor="middle">
<g fill="{night}" stroke="{night}" stroke-width="14" opacity="0.85" filter="url(#halo)">{lines}</g>
<g fill="{paper}">{lines}</g></g></svg>"""


def _caption_lines(captions, place):
    rows = [
        (line.strip(), node.positive("size", CAPTION_SIZE))
        for node in captions
        if node.get("place", "bottom") == place
        for line in (node.text or "").strip().split("\n")
    ]
    height = sum(size * LINE_HEIGHT_EMS for _, size in rows)
    top = (footage.HEIGHT - height) / 2 if place == "centre" else footage.HEIGHT - BOTTOM_MARGIN - height
    for line, size in rows:
        yield f'<text x="{footage.WIDTH // 2}" y="{top + size:.0f}" font-size="{size:g}">{escape(line)}</text>'
        top += size * LINE_HEIGHT_EMS


def _caption_job(shot, language, palette):
    captions = shot.findall("caption")
    for node in captions:
        if node.get("place", "bottom") not in ("bottom", "centre"):
            raise ContentError(node.place, "'place' should be bottom or centre")
    if not captions:
        return None
    lines = "".join([*_caption_lines(captions, "centre"), *_caption_lines(captions, "bottom")])
    face = FACES.get(language.split("-")[1], "Vollkorn")
    colours = {"night": palette.get("night", "black"), "paper": palette.get("paper", "white")}
    svg = CAPTION_SVG.format(width=footage.WIDTH, height=footage.HEIGHT, face=face, lines=lines, **colours)
    return Job(shot.place, raster.draw_png, svg, footage.WIDTH, footage.HEIGHT)


def _shot(painter, shot, language):
    picture = painter.paint(painter.library.find(shot.place, shot.require("picture")), language)
    still = picture.png((STILL_WIDTH, round(STILL_WIDTH * picture.size[1] / picture.size[0])))
    seconds = shot.positive("seconds")
    start, end = shot.numbers("from", 3, default="0.5 0.5 1"), shot.numbers("to", 3, default="0.5 0.5 1.1")
    if min(start[2], end[2]) < 1:
        raise ContentError(shot.place, "a zoom below 1 would look past the picture's edge")
    pan = Job(shot.place, footage.pan, still, seconds, start, end)
    return pan, seconds, _caption_job(shot, language, painter.library.palette)


def plan_films(plan, folder, painter):
    for source in sources(folder, "*.xml"):
        with plan.noting_errors():
            for variant in painter.library.variants(source):
                language = variant.parameters.get("language", ENGLISH)
                film = Expansion(painter.library, language).expand(variant)
                shots = [_shot(painter, shot, language) for shot in film.findall("shot")]
                if not shots:
                    raise ContentError(film.place, "a film needs a <shot>")
                music = plan.find(film.place, film.require("music"), Kind.SOUND).source
                plan.files[f"Data/{variant.name}.mp4"] = Job(film.place, footage.cut_film, shots, music)
