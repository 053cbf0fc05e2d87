"""Plans art/: pictures, atlases, materials, loose pictures and the bundles' language variants."""

from collections import defaultdict

import markup
from bundle import Kind
from errors import ContentError, Place
from pictures import atlas_asset
from plan import RESOURCES, Asset, sources, split_source
from strings import ENGLISH
from templates import Expansion

SHARED = "shared"
LOOSE = "Data"
# The game opens these by name whether or not any picture is theirs, the second in every language.
ALWAYS_PRESENT = "cg-demo"
ALWAYS_LOCALISED = "ui-general"


class _BundleArt:
    """The pictures of one bundle by their paths inside it, with those that differ by language."""

    def __init__(self):
        self.common = {}
        self.by_language = defaultdict(dict)

    def add(self, painter, variant, path, language):
        expansion = Expansion(painter.library, language or ENGLISH)
        picture = painter.finish(expansion.expand(variant))
        if language:
            self.by_language[language][path] = picture
            return
        if path in self.common:
            raise ContentError(variant.place, f"'{path}' is also made by {self.common[path].place}")
        self.common[path] = picture
        if expansion.localised:
            for other in painter.library.strings.languages:
                self.by_language[other].setdefault(path, painter.paint(variant, other))


def _plan_bundle(plan, name, pictures):
    atlases = defaultdict(dict)
    for path, picture in pictures.items():
        if name == LOOSE:
            plan.files[f"{LOOSE}/{path}.png"] = picture.png()
        elif name == RESOURCES or "/" not in path:
            plan.add(picture.place, name, picture.asset(path))
        else:
            # Folders inside an atlas's folder only keep its sources in order.
            atlas, *_, sprite = path.split("/")
            if atlases[atlas].setdefault(sprite, picture) is not picture or atlas in pictures:
                raise ContentError(picture.place, f"the name '{path}' is taken in '{name}'")
    for atlas, sprites in atlases.items():
        place = next(iter(sprites.values())).place
        plan.add(place, name, atlas_asset(place, atlas, sprites))


def _collect_pictures(plan, folder, painter):
    bundles = defaultdict(_BundleArt)
    for source in sources(folder, "*.svg"):
        with plan.noting_errors():
            owner, path = split_source(source, folder)
            name, _, language = owner.partition(".")
            if language and language not in painter.library.strings.languages:
                raise ContentError(Place(source), f"'{language}' is not the lower-case tag of a language")
            if name != SHARED:
                for variant in painter.library.variants(source):
                    bundles[name].add(painter, variant, path.removesuffix(source.stem) + variant.name, language)
    return bundles


def plan_art(plan, folder, painter):
    languages = painter.library.strings.languages
    for name in (ALWAYS_PRESENT, ALWAYS_LOCALISED, *(f"{ALWAYS_LOCALISED}.{language}" for language in languages)):
        plan.bundles.setdefault(name, {})
    for name, art in _collect_pictures(plan, folder, painter).items():
        with plan.noting_errors():
            _plan_bundle(plan, name, art.common)
            if art.by_language and name not in (LOOSE, RESOURCES):
                for language in languages:
                    _plan_bundle(plan, f"{name}.{language}", art.common | art.by_language[language])
    for source in sources(folder, "*.material"):
        with plan.noting_errors():
            markup.parse(source)
            name, path = split_source(source, folder)
            plan.add(Place(source), name, Asset(path, Kind.MATERIAL, source.read_bytes()))
