"""Turns an expanded source into a self-contained SVG document with its sprite settings."""

import math
import unicodedata
from typing import NamedTuple

import bundle
import markup
import raster
from errors import ContentError, Place
from jobs import Job
from plan import Asset, sources
from strings import ENGLISH
from templates import Expansion, Variant, ids_in, map_references

NAMESPACES = {"xmlns": "http://www.w3.org/2000/svg", "xmlns:xlink": "http://www.w3.org/1999/xlink"}
SETTINGS = ("border", "scale", "trim", "wrap", "lossless", "name")
MAX_SIDE = 8192
MAX_LOSSLESS_AREA = 512 * 512
NARROW_GLYPH_EMS = 0.6


class Picture(NamedTuple):
    place: Place
    svg: str
    size: tuple[int, int]  # In pixels, as is the border.
    scale: float
    border: list[float]
    trim: bool
    repeat: bool
    lossless: bool

    def png(self, size=None):
        return Job(self.place, raster.draw_png, self.svg, *(size or self.size))

    def webp(self, lossless):
        return Job(self.place, raster.draw_webp, self.svg, *self.size, lossless)

    def asset(self, name):
        described = bundle.properties(scale=self.scale, border=self.border, repeat=int(self.repeat))
        return Asset(name, bundle.Kind.PICTURE, self.webp(self.lossless), described)


def atlas_asset(place, name, sprites):
    """Packs {sprite name: Picture}. Sprites are drawn one by one, so editing one redraws only that one."""
    rows = [
        (sprite, picture.webp(lossless=True), picture.scale, picture.border, picture.trim)
        for sprite, picture in sorted(sprites.items())
    ]
    return Asset(name, bundle.Kind.SPRITE, Job(place, raster.pack_atlas, name, rows))


def _fitted_size(node):
    letters = "".join(node.itertext()).strip()
    ems = sum(1 if unicodedata.east_asian_width(letter) in "WF" else NARROW_GLYPH_EMS for letter in letters)
    return min(node.positive("font-size"), node.positive("fit") / max(ems, 1))


def _fit_texts(svg):
    """Texts that share a `fit-group` take the smallest of their sizes, so that lines read as one paragraph."""
    sizes = {}
    for node in svg.iterfind(".//text[@fit]"):
        group = node.attrib.pop("fit-group", None) or id(node)
        sizes.setdefault(group, []).append((node, _fitted_size(node)))
    for members in sizes.values():
        smallest = min(size for _, size in members)
        for node, _ in members:
            node.set("font-size", f"{smallest:.1f}")


def _drop_shadow_steps(shadow, source):
    def step(tag, attributes, children=()):
        return markup.element(tag, shadow.place, attributes, children)

    flood = {name: value for name, value in shadow.items() if name.startswith("flood-")}
    result = {name: value for name, value in shadow.items() if name == "result"}
    return [
        step("feGaussianBlur", {"in": source, "stdDeviation": shadow.get("stdDeviation", "2")}),
        step("feOffset", {"dx": shadow.get("dx", "2"), "dy": shadow.get("dy", "2"), "result": "shadow-shape"}),
        step("feFlood", flood),
        step("feComposite", {"in2": "shadow-shape", "operator": "in", "result": "shadow-cast"}),
        step("feMerge", result, [step("feMergeNode", {"in": layer}) for layer in ("shadow-cast", source)]),
    ]


def _spell_out_drop_shadows(filter_node):
    """Debian 12's librsvg does not know <feDropShadow>, and silently draws nothing of a shape that uses it."""
    steps = []
    for node in filter_node:
        if node.tag == "feDropShadow":
            previous = steps[-1].attrib.setdefault("result", f"step{len(steps)}") if steps else "SourceGraphic"
            steps += _drop_shadow_steps(node, node.get("in", previous))
        else:
            steps.append(node)
    filter_node[:] = steps


class Painter:
    """Finishes pictures, lending them the shared definitions that they use."""

    def __init__(self, library):
        self.library = library
        self._shared = {}
        for folder in reversed(library.art_folders):
            for path in sources(folder / "shared", "*.svg"):
                self._shared |= self._definitions_of(path)

    def _definitions_of(self, path):
        root = self.library.document(path)
        if root.get("width") is not None:  # A piece to include keeps its definitions to itself.
            return {}
        root = Expansion(self.library, ENGLISH).expand(Variant(path.stem, path, {}, root.place))
        return {name: node for defs in root.findall("defs") for node in defs for name in ids_in(node)}

    def finish(self, root):
        """`root` is an expanded <svg>, or a figure's <part>."""
        width, height, scale = root.positive("width"), root.positive("height"), root.positive("scale", "1")
        size = (math.ceil(width * scale), math.ceil(height * scale))
        if max(size) > MAX_SIDE:
            raise ContentError(root.place, f"a picture may be at most {MAX_SIDE} pixels a side")
        border = [side * scale for side in (root.numbers("border", 1, 4, default="0") * 4)[:4]]
        attributes = NAMESPACES | {"viewBox": f"0 0 {width:g} {height:g}"}
        attributes |= {name: value for name, value in root.items() if name not in SETTINGS}
        svg = markup.element("svg", root.place, attributes, root)
        self._lend_definitions(svg)
        for node in svg.findall(".//filter[feDropShadow]"):
            _spell_out_drop_shadows(node)
        _fit_texts(svg)
        lossless = root.get("lossless") == "true" or size[0] * size[1] <= MAX_LOSSLESS_AREA
        trim, repeat = root.get("trim") == "true", root.get("wrap") == "repeat"
        return Picture(root.place, markup.to_text(svg), size, scale, border, trim, repeat, lossless)

    def paint(self, variant, language=ENGLISH):
        return self.finish(Expansion(self.library, language).expand(variant))

    def _lend_definitions(self, svg):
        known = ids_in(svg)
        lent = markup.element("defs", svg.place)

        def lend(user, name):
            if name not in known:
                if name not in self._shared:
                    raise ContentError(user.place, f"'#{name}' is defined neither here nor in art/shared")
                definition = self._shared[name]
                known.update(ids_in(definition))
                lent.append(definition)
                map_references(definition, lend)
            return name

        map_references(svg, lend)
        svg.insert(0, lent)
