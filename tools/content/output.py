"""Writes a plan into an assets folder, touching only the files that change."""

import json
import os
import shutil
import zlib
from pathlib import Path

import bundle
from jobs import Job, code_digest, digest
from plan import MANIFEST_FILE, Asset

STATE_FILE = ".contents.json"
# Its own entry of the manifest: for each file the game ships, its CRC-32, size and name. The game compares every one
# before it starts (src/services/ShippedFiles.cpp).
SHIPPED_FILES = "ShippedFiles"
# The build settings, which are read and checked on their own, and which a tester may edit.
UNLISTED = {"gameconfig.json"}


def _identity(source):
    if isinstance(source, Path):
        status = source.stat()
        return digest((source, status.st_size, status.st_mtime_ns))
    return digest((source, code_digest(bundle.__name__)))


def _write(path, name, source):
    if isinstance(source, list):
        entries = [entry for asset in source for entry in asset.entries()]
        bundle.write(path, entries, bundle.offset_of(Path(name).name))
    elif isinstance(source, bytes):
        path.write_bytes(source)
    else:
        shutil.copyfile(source.path if isinstance(source, Job) else source, path)


def _fingerprint(path):
    crc = 0
    with open(path, "rb") as file:
        while chunk := file.read(1 << 20):
            crc = zlib.crc32(chunk, crc)
    return f"{crc:08x} {path.stat().st_size}"


def shipped_files(folder, names):
    """The manifest's list of the files in `folder`, by their names in it."""
    lines = (f"{_fingerprint(folder / name)} {name}\n" for name in sorted(names) if name not in UNLISTED)
    return "".join(lines).encode()


def _read_state(folder):
    try:
        return json.loads((folder / STATE_FILE).read_text())
    except (OSError, ValueError):
        return {}


def is_intact(folder):
    state = _read_state(folder)
    return bool(state) and all((folder / name).exists() for name in state)


def write(plan, folder, shared_with=None):
    """Files that the folder `shared_with` holds in the same form become links to it."""
    before = _read_state(folder)
    shared = _read_state(shared_with) if shared_with else {}
    after = {}
    # Should this run be cut short, the next must not trust a record of files that have since been replaced.
    (folder / STATE_FILE).unlink(missing_ok=True)
    files = plan.files | plan.packed_files()
    manifest = files.pop(MANIFEST_FILE)
    # Last, since it lists what the others hold once written.
    files[MANIFEST_FILE] = lambda: [*manifest, Asset(SHIPPED_FILES, bundle.Kind.TEXT, shipped_files(folder, after))]
    for name, source in files.items():
        source = source() if callable(source) else source
        path = folder / name
        identity = _identity(source)
        linked = shared.get(name) == identity
        after[name] = "link" if linked else identity
        if before.get(name) == after[name] and path.exists():
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        # A running game has bundles mapped, so they are replaced, never rewritten.
        fresh = path.with_name(path.name + ".new")
        fresh.unlink(missing_ok=True)
        if linked:
            fresh.symlink_to(os.path.relpath(shared_with / name, path.parent))
        else:
            _write(fresh, name, source)
        fresh.replace(path)
    for name in before.keys() - after.keys():
        (folder / name).unlink(missing_ok=True)
    (folder / STATE_FILE).write_text(json.dumps(after, indent=1))
