"""Expands the templating that pictures, figures and films share: params, variant, repeat, if and include."""

import re
from collections import ChainMap
from pathlib import Path
from typing import NamedTuple

import markup
from errors import ContentError, Place
from expressions import evaluate, substitute, typed
from plan import sources
from story import read_json
from strings import ENGLISH

MAX_INCLUDE_DEPTH = 16
LOOP_ATTRIBUTES = ("count", "each", "index")
BOX_ATTRIBUTES = ("x", "y", "width", "height", "viewBox", "preserveAspectRatio", "overflow")
GROUP_ATTRIBUTES = ("id", "transform", "opacity", "filter", "clip-path", "mask", "style")
INCLUDE_ATTRIBUTES = ("src", *BOX_ATTRIBUTES, *GROUP_ATTRIBUTES)
REFERENCE = re.compile(r"(?<=url\(#)[^)\s]+")
LINK_ATTRIBUTES = ("href", "xlink:href")


class Variant(NamedTuple):
    """One of the things that a source file yields."""

    name: str
    path: Path
    parameters: dict
    place: Place


def map_references(root, function):
    """Replaces every id that the tree refers to by `function(element, id)`."""
    for node in root.iter():
        for name, value in node.items():
            if name in LINK_ATTRIBUTES and value.startswith("#"):
                node.set(name, "#" + function(node, value[1:]))
            elif "url(#" in value:
                node.set(name, REFERENCE.sub(lambda match: function(node, match[0]), value))


def ids_in(root):
    return {node.get("id") for node in root.iter()} - {None}


class Library:
    """The sources that templates can reach. `art_folders` are searched in order."""

    def __init__(self, art_folders, strings):
        self.art_folders = art_folders
        self.strings = strings
        self.palette = {}
        self._documents = {}
        self._folders = {}
        for folder in reversed(art_folders):
            for path in sources(folder / "shared", "*.json"):
                self.palette |= read_json(path)

    def document(self, path):
        if path not in self._documents:
            self._documents[path] = markup.parse(path)
        return self._documents[path]

    def variants(self, path):
        root = self.document(path)
        declared = root.findall("variant")
        if not declared:
            return [Variant(path.stem, path, {}, root.place)]
        expansion = Expansion(self, ENGLISH)
        defaults = expansion.scope(root, {})
        found = []
        for node in declared:
            for loop in expansion.iterations(node, defaults):
                if expansion.is_wanted(node, defaults.new_child(loop)):
                    given = expansion.parameters(node, defaults.new_child(loop), skip=("name", "if", *LOOP_ATTRIBUTES))
                    name = substitute(node.place, node.require("name"), defaults.new_child(loop | given))
                    found.append(Variant(name, path, loop | given, node.place))
        return found

    def pictures_in(self, place, folder):
        """The finished pictures directly in a folder under art/, by name."""
        if self._folders.get(folder, {}) is None:
            raise ContentError(place, f"the pictures of '{folder}' cannot be listed from inside it")
        if folder not in self._folders:
            self._folders[folder] = None
            try:
                folders = [art / folder for art in reversed(self.art_folders)]
                paths = [path for searched in folders for path in sorted(searched.glob("[!_.]*.svg"))]
                found = {variant.name: variant for path in paths for variant in self.variants(path)}
            finally:
                del self._folders[folder]
            self._folders[folder] = found
        return self._folders[folder]

    def find(self, place, source):
        """A file beside `place` or under art/, or the address of a finished picture."""
        if source.endswith(".svg"):
            for folder in (place.path.parent, *self.art_folders):
                if (folder / source).is_file():
                    return Variant(source, folder / source, {}, place)
        else:
            folder, _, name = source.replace("@", "/").rpartition("/")
            if name in self.pictures_in(place, folder):
                return self.pictures_in(place, folder)[name]
        raise ContentError(place, f"there is no picture '{source}'")


class _Globals(dict):
    """What every expression sees. Notes whether the language was asked for."""

    localised = False

    def __getitem__(self, name):
        self.localised |= name in ("language", "text")
        return super().__getitem__(name)


class Expansion:
    """The making of one plain document, in one language."""

    def __init__(self, library, language):
        self.library = library
        self._globals = _Globals(library.palette, language=language, colour=library.palette.__getitem__)
        self._globals["text"] = lambda key: library.strings.text(language, key)
        self._includes = 0
        self._depth = 0

    @property
    def localised(self):
        return self._globals.localised

    def expand(self, variant):
        root = self.library.document(variant.path)
        return self._copy(root, self.scope(root, variant.parameters))

    def scope(self, root, given):
        scope = ChainMap(dict(given), self._globals)
        for node in root.findall("params"):
            scope.update(self.parameters(node, scope, skip=given))
        return scope

    def parameters(self, node, scope, skip):
        """The node's attributes as values; each may use those before it."""
        values = {}
        for name, text in node.items():
            if name not in skip:
                values[name] = typed(substitute(node.place, text, scope.new_child(values)))
        return values

    def is_wanted(self, node, scope):
        condition = node.get("if")
        return condition is None or evaluate(node.place, condition.removeprefix("{{").removesuffix("}}"), scope)

    def iterations(self, node, scope):
        """The loop variables of each round of a node with `count` or `each`."""
        index = node.get("index", "i")
        if node.get("count") is not None:
            count = typed(substitute(node.place, node.get("count"), scope))
            if isinstance(count, str):
                raise ContentError(node.place, f"'count' should be a number, not '{count}'")
            return [{index: position} for position in range(int(count))]
        if node.get("each") is None:
            return [{}]
        items = []
        for word in substitute(node.place, node.get("each"), scope).split():
            items += self.library.pictures_in(node.place, word[:-2]) if word.endswith("/*") else [typed(word)]
        return [{index: position, "item": item} for position, item in enumerate(items)]

    def _copy(self, node, scope):
        attributes = {name: substitute(node.place, text, scope) for name, text in node.items() if name != "if"}
        copy = markup.element(node.tag, node.place, attributes)
        copy.text = substitute(node.place, node.text, scope)
        self._copy_children(node, copy, scope)
        return copy

    def _copy_children(self, node, target, scope):
        for child in node:
            if child.tag not in ("params", "variant") and self.is_wanted(child, scope):
                if child.tag == "repeat":
                    for loop in self.iterations(child, scope):
                        self._copy_children(child, target, scope.new_child(loop))
                else:
                    target.append(self._include(child, scope) if child.tag == "include" else self._copy(child, scope))
            if child.tail and (child.tail.strip() or node.tag in ("text", "tspan")):
                _append_text(target, substitute(child.place, child.tail, scope))

    def _include(self, node, scope):
        if self._depth >= MAX_INCLUDE_DEPTH:
            raise ContentError(node.place, "includes nest too deeply; does a picture include itself?")
        own = {name: substitute(node.place, text, scope) for name, text in node.items() if name != "if"}
        variant = self.library.find(node.place, substitute(node.place, node.require("src"), scope))
        given = {name: typed(text) for name, text in own.items() if name not in INCLUDE_ATTRIBUTES}
        self._depth += 1
        inner = self.expand(variant._replace(parameters=variant.parameters | given))
        self._depth -= 1
        if inner.get("viewBox") is None:
            inner.set("viewBox", f"0 0 {inner.positive('width'):g} {inner.positive('height'):g}")
        self._make_ids_unique(inner)
        inner.attrib.update({name: own[name] for name in BOX_ATTRIBUTES if name in own})
        return markup.element("g", node.place, {name: own[name] for name in GROUP_ATTRIBUTES if name in own}, [inner])

    def _make_ids_unique(self, root):
        self._includes += 1
        renamed = {name: f"{name}-include{self._includes}" for name in ids_in(root)}
        for node in root.iter():
            if node.get("id") is not None:
                node.set("id", renamed[node.get("id")])
        map_references(root, lambda _, name: renamed.get(name, name))


def _append_text(parent, text):
    if len(parent):
        parent[-1].tail = (parent[-1].tail or "") + text
    else:
        parent.text = (parent.text or "") + text
