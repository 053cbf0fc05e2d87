"""Plans scenes/: documents are checked and stored as written, so the game's messages name their true lines."""

import markup
from bundle import Kind
from errors import Place
from plan import RESOURCES, Asset


def plan_scenes(plan, folder):
    for source in sorted(folder.rglob("[!.]*.xml")):
        with plan.noting_errors():
            markup.parse(source)
            path = source.relative_to(folder).with_suffix("").as_posix()
            bundle_name, found, name = path.partition(".bundle/")
            if not found:
                bundle_name, name = RESOURCES, path
            plan.add(Place(source), bundle_name, Asset(name, Kind.SCENE, source.read_bytes()))
