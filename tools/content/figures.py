"""Plans figures/: a skeleton document, and an atlas "<figure>.parts" of the pictures inside it."""

import markup
from bundle import Kind, properties
from errors import ContentError
from pictures import atlas_asset
from plan import Asset, sources, split_source
from strings import ENGLISH
from templates import Expansion

NO_SPRITE = "none"


def take_apart(painter, variant):
    """Answers the bare skeleton document and {part name: Picture}."""
    skeleton = Expansion(painter.library, ENGLISH).expand(variant)
    common = skeleton.findall("defs")
    parts = {}
    for node in skeleton.findall("part"):
        if node.require("name") in parts:
            raise ContentError(node.place, f"there is already a part named '{node.get('name')}'")
        parts[node.get("name")] = painter.finish(markup.element("svg", node.place, node.attrib, [*common, *node]))
    skeleton[:] = [node for node in skeleton if node.tag not in ("part", "defs")]
    for node in skeleton.iterfind(".//*[@sprite]"):
        # A bone names one part; a track lists time:part.
        for name in (key.rpartition(":")[2] for key in node.get("sprite").split()):
            if name not in parts and name != NO_SPRITE:
                raise ContentError(node.place, f"the figure has no part named '{name}'")
    return skeleton, parts


def plan_figures(plan, folder, painter):
    for source in sources(folder, "*.xml"):
        with plan.noting_errors():
            bundle_name, path = split_source(source, folder)
            for variant in painter.library.variants(source):
                name = path.removesuffix(source.stem) + variant.name
                atlas = f"{name}.parts"
                skeleton, parts = take_apart(painter, variant)
                document = markup.to_text(skeleton).encode()
                plan.add(variant.place, bundle_name, Asset(name, Kind.SKELETON, document, properties(parts=atlas)))
                if parts:
                    plan.add(variant.place, bundle_name, atlas_asset(variant.place, atlas, parts))
