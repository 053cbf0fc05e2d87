"""The steps that make pixels: drawing SVG, and packing atlases."""

import math
import re
from dataclasses import dataclass

import bundle
from jobs import StepFailed, run_tool

LOSSLESS = ("-z", 2)
LOSSY = ("-q", 90, "-m", 3, "-sharp_yuv")
PAGE_SIDE = 4096
# Each sprite's edge is repeated around it, so that neither filtering nor mipmaps reach a neighbour.
GUTTER = 4
RGBA = 4


def draw_png(output, svg, width, height):
    run_tool("rsvg-convert", "--unlimited", "-w", width, "-h", height, "-o", output, stdin=svg.encode())


def draw_webp(output, svg, width, height, lossless):
    png = output.with_suffix(".png")
    draw_png(png, svg, width, height)
    run_tool("cwebp", "-quiet", *(LOSSLESS if lossless else LOSSY), png, "-o", output)


@dataclass
class _Sprite:
    name: str
    rows: list[bytes]  # From the top.
    scale: float
    border: list[float]
    trim: tuple[int, int, int, int] = (0, 0, 0, 0)
    x: int = 0
    y: int = 0

    @property
    def width(self):
        return len(self.rows[0]) // RGBA

    @property
    def height(self):
        return len(self.rows)

    def cut_margins(self):
        alphas = [row[RGBA - 1 :: RGBA] for row in self.rows]
        inked = [y for y, alpha in enumerate(alphas) if alpha.strip(b"\0")]
        if not inked:
            return
        left = self.width - max(len(alpha.lstrip(b"\0")) for alpha in alphas)
        right = max(len(alpha.rstrip(b"\0")) for alpha in alphas)
        self.trim = (left, self.height - 1 - inked[-1], self.width - right, inked[0])
        self.rows = [row[left * RGBA : right * RGBA] for row in self.rows[inked[0] : inked[-1] + 1]]


def read_rows(webp):
    header, _, pixels = run_tool("dwebp", "-quiet", "-pam", webp, "-o", "-").stdout.partition(b"ENDHDR\n")
    stride = int(re.search(rb"WIDTH (\d+)", header)[1]) * RGBA
    return [pixels[start : start + stride] for start in range(0, len(pixels), stride)]


def _arrange(sprites):
    """Lays sprites on shelves, tallest first, and answers them page by page."""
    area = sum((sprite.width + 2 * GUTTER) * (sprite.height + 2 * GUTTER) for sprite in sprites)
    page_width = min(PAGE_SIDE, max(math.isqrt(area) * 9 // 8, *(sprite.width + 2 * GUTTER for sprite in sprites)))
    pages = [[]]
    x = shelf_top = shelf_bottom = 0
    for sprite in sorted(sprites, key=lambda sprite: -sprite.height):
        width, height = sprite.width + 2 * GUTTER, sprite.height + 2 * GUTTER
        if max(width, height) > PAGE_SIDE:
            raise StepFailed(f"the sprite '{sprite.name}' is too large for an atlas")
        if x + width > page_width:
            x, shelf_top = 0, shelf_bottom
        if shelf_top + height > PAGE_SIDE:
            pages.append([])
            x = shelf_top = shelf_bottom = 0
        sprite.x, sprite.y = x + GUTTER, shelf_top + GUTTER
        x, shelf_bottom = x + width, max(shelf_bottom, shelf_top + height)
        pages[-1].append(sprite)
    return pages


def _compose(folder, sprites):
    """Answers a page as WebP, and its height."""
    width = max(sprite.x + sprite.width for sprite in sprites) + GUTTER
    height = max(sprite.y + sprite.height for sprite in sprites) + GUTTER
    pixels = bytearray(width * height * RGBA)
    for sprite in sprites:
        rows = sprite.rows[:1] * GUTTER + sprite.rows + sprite.rows[-1:] * GUTTER
        for y, row in enumerate(rows, sprite.y - GUTTER):
            padded = row[:RGBA] * GUTTER + row + row[-RGBA:] * GUTTER
            start = (y * width + sprite.x - GUTTER) * RGBA
            pixels[start : start + len(padded)] = padded
    header = f"P7\nWIDTH {width}\nHEIGHT {height}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
    (folder / "page.pam").write_bytes(header.encode() + pixels)
    return run_tool("cwebp", "-quiet", *LOSSLESS, folder / "page.pam", "-o", "-").stdout, height


def pack_atlas(output, atlas, drawn):
    """Writes a bundle of the atlas's pages ("atlas", "atlas#1", ...), its sprites and its trimming table."""
    sprites = []
    for name, webp, scale, border, trim in drawn:
        sprites.append(_Sprite(name, read_rows(webp), scale, border))
        if trim:
            sprites[-1].cut_margins()
    entries = []
    for number, page in enumerate(_arrange(sprites)):
        page_name = f"{atlas}#{number}" if number else atlas
        webp, page_height = _compose(output.parent, page)
        entries.append(bundle.Entry(page_name, bundle.Kind.PICTURE, webp))
        for sprite in page:
            rect = (sprite.x, page_height - sprite.y - sprite.height, sprite.width, sprite.height)
            described = bundle.properties(page=page_name, rect=rect, scale=sprite.scale, border=sprite.border)
            entries.append(bundle.Entry(f"{atlas}@{sprite.name}", bundle.Kind.SPRITE, b"", described))
    if trims := {sprite.name: sprite.trim for sprite in sprites if any(sprite.trim)}:
        entries.append(bundle.Entry(f"{atlas}_conf", bundle.Kind.TRIM_TABLE, bundle.trim_table(trims)))
    bundle.write(output, entries)
