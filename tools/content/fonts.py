"""Plans fonts.json: the faces are copied once to Fonts/, and a font asset only lists the faces it draws with."""

import posixpath
from pathlib import Path

from bundle import Kind
from errors import ContentError, Place
from plan import Asset, bundle_file
from story import place_of_key, read_json

STYLES = ("regular", "bold", "italic", "bold_italic")
FOLDER = "Fonts"


def font_keys(source):
    """By script, the font key that takes the place of each of English's."""
    return read_json(source).get("keys", {}) if source.exists() else {}


def _family_line(plan, source, family, bundle_name):
    """A face for each style, between '|': its path from the bundle, and perhaps '#' and its index in the file."""
    faces = []
    for style in STYLES:
        file, mark, index = family.get(style, "").partition("#")
        if file:
            if not Path(file).is_file():
                raise ContentError(place_of_key(source, family[style]), f"{file} is missing (see scripts/packages)")
            stored = f"{FOLDER}/{Path(file).name}"
            plan.files[stored] = Path(file)
            file = posixpath.relpath(f"/{stored}", posixpath.dirname(f"/{bundle_file(bundle_name)}"))
        faces.append(file + mark + index)
    return "|".join(faces)


def plan_fonts(plan, source):
    if not source.exists():
        return
    table = read_json(source)
    try:
        for bundle_name, assets in table["bundles"].items():
            plan.bundles.setdefault(bundle_name, {})
            for name, stack in assets.items():
                families = [table["families"][family] for family in table["stacks"][stack]]
                lines = "\n".join(_family_line(plan, source, family, bundle_name) for family in families)
                plan.add(Place(source), bundle_name, Asset(name, Kind.FONT, lines.encode()))
    except KeyError as missing:
        raise ContentError(place_of_key(source, missing.args[0]), f"{missing} is not defined") from None
