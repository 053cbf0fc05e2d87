"""What an assets folder is to hold, worked out before anything slow is run."""

import contextlib
from collections import defaultdict
from pathlib import Path
from typing import NamedTuple

import bundle
from errors import ContentError, Place
from jobs import Job

RESOURCES = "resources"
MANIFEST_FILE = "AssetBundles/AssetBundles"


def is_source(path, folder):
    """Pieces (`_name`) and editors' hidden files are not built."""
    return not any(part.startswith(("_", ".")) for part in path.relative_to(folder).parts)


def sources(folder, pattern):
    return sorted(path for path in folder.rglob(pattern) if is_source(path, folder))


def split_source(path, folder):
    """From folder/bundle/a/b.ext, ("bundle", "a/b")."""
    first, *rest = path.relative_to(folder).with_suffix("").parts
    if not rest:
        raise ContentError(Place(path), "expected this file in a folder named after its bundle")
    return first, "/".join(rest)


def bundle_file(name):
    """Where "ui-general" or its variant "ui-general.jpn-jpan-jp" lies in an assets folder."""
    if name == RESOURCES:
        return "resources.pack"
    base, dot, variant = name.partition(".")
    return f"AssetBundles/{base}.bundle{dot}{variant}"


class Asset(NamedTuple):
    """An entry to be. A SPRITE stands for a whole atlas: its job yields a small bundle of entries."""

    name: str
    kind: bundle.Kind
    source: bytes | Job
    properties: str = ""

    def entries(self):
        if self.kind == bundle.Kind.SPRITE:
            return bundle.read(self.source.path)
        data = self.source.path.read_bytes() if isinstance(self.source, Job) else self.source
        return [bundle.Entry(self.name, self.kind, data, self.properties)]


class Plan:
    def __init__(self):
        self.bundles = defaultdict(dict)  # bundle name -> {(asset name, kind): Asset}
        self.files: dict[str, bytes | Job | Path] = {}
        self.checks: list[Job] = []
        self.errors: list[ContentError] = []

    @contextlib.contextmanager
    def noting_errors(self):
        """One bad source should not hide the faults of the others."""
        try:
            yield
        except ContentError as error:
            self.errors.append(error)

    def add(self, place, bundle_name, asset):
        assets = self.bundles[bundle_name]
        if (asset.name, asset.kind) in assets:
            raise ContentError(place, f"'{bundle_name}' already has an asset named '{asset.name}'")
        assets[asset.name, asset.kind] = asset

    def find(self, place, address, kind):
        bundle_name, _, name = address.partition("/")
        asset = self.bundles.get(bundle_name, {}).get((name, kind))
        if asset is None:
            raise ContentError(place, f"there is no {kind.name.lower()} '{address}'")
        return asset

    def lay_over(self, base):
        """Takes from `base` whatever this plan does not have."""
        for name, assets in base.bundles.items():
            self.bundles[name] = assets | self.bundles[name]
        self.files = base.files | self.files

    def jobs(self):
        in_bundles = [asset.source for assets in self.bundles.values() for asset in assets.values()]
        return [source for source in (*self.files.values(), *in_bundles, *self.checks) if isinstance(source, Job)]

    def packed_files(self):
        """Every bundle file with its assets: variants completed from their bundles, and the manifest."""
        files = {}
        for name, own in self.bundles.items():
            assets = self.bundles.get(name.partition(".")[0], {}) | own
            files[bundle_file(name)] = [assets[key] for key in sorted(assets)]
        variants = sorted(Path(bundle_file(name)).name for name in self.bundles if "." in name)
        manifest = Asset("AssetBundleManifest", bundle.Kind.MANIFEST, "\n".join(variants).encode())
        return files | {MANIFEST_FILE: [manifest]}
