"""Plans story/ and the build flags: JSON, checked, merged and stored without its white space."""

import json
from collections import defaultdict

from bundle import Kind
from errors import ContentError, Place, read_text
from plan import RESOURCES, Asset, sources, split_source


def place_of_key(path, key):
    """The last line that names the key: the JSON reader keeps no positions."""
    text = read_text(path)
    return Place(path, text.count("\n", 0, max(text.rfind(f'"{key}"'), 0)) + 1)


def read_json(path):
    def unique(pairs):
        found = {}
        for key, value in pairs:
            if key in found:
                raise ContentError(place_of_key(path, key), f"an object has the key '{key}' twice")
            found[key] = value
        return found

    try:
        return json.loads(read_text(path), object_pairs_hook=unique)
    except json.JSONDecodeError as error:
        raise ContentError(Place(path, error.lineno), f"malformed JSON: {error.msg}") from None


def _merge(first, second, path, key=""):
    if isinstance(first, list) and isinstance(second, list):
        return first + second
    if isinstance(first, dict) and isinstance(second, dict):
        for name, value in second.items():
            first[name] = _merge(first[name], value, path, name) if name in first else value
        return first
    raise ContentError(place_of_key(path, key), f"'{key}' was already given by an earlier file of this asset")


def plan_story(plan, folder):
    assets = defaultdict(list)
    for source in sources(folder, "*.json"):
        with plan.noting_errors():
            bundle_name, path = split_source(source, folder)
            assets[bundle_name, path.partition("/")[0]].append(source)
    for (bundle_name, name), (first, *others) in assets.items():
        with plan.noting_errors():
            value = read_json(first)
            for source in others:
                value = _merge(value, read_json(source), source)
            text = json.dumps(value, ensure_ascii=False, separators=(",", ":"))
            plan.add(Place(first), bundle_name, Asset(name, Kind.TEXT, text.encode()))


def plan_config(plan, source):
    if source.exists():
        with plan.noting_errors():
            read_json(source)
            plan.files[source.name] = source.read_bytes()
            plan.add(Place(source), RESOURCES, Asset(source.stem, Kind.TEXT, source.read_bytes()))
