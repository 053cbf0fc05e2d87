"""The slow steps of the build: named by a hash of their inputs, run in parallel, and kept in a shared cache."""

import fcntl
import functools
import hashlib
import inspect
import os
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from errors import ContentError

SECONDS_BETWEEN_LOGGED_PROGRESS = 2


class StepFailed(Exception):
    """Raised by a step; `line` counts from the first line of the job's place."""

    def __init__(self, message, line=1):
        super().__init__(message)
        self.line = line


def cache_folder():
    return Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "second-draft"


def digest(value):
    return hashlib.sha256(repr(value).encode()).hexdigest()[:40]


@functools.cache
def code_digest(name):
    """Covers a module and those of its neighbours that it imports whole."""
    module = sys.modules[name]
    files = [getattr(used, "__file__", None) for used in (module, *vars(module).values()) if inspect.ismodule(used)]
    return digest([Path(file).read_bytes() for file in files if file and Path(file).parent == Path(__file__).parent])


class Job:
    """`step(output, *inputs)` writes one file. Inputs are plain values and other jobs, which arrive as paths.

    A step runs in an empty folder of its own, `output.parent`. Editing the step's module makes it run again.
    """

    def __init__(self, place, step, *inputs):
        self.place = place
        self.step = step
        self.inputs = inputs
        self.key = digest((code_digest(step.__module__), step.__name__, inputs))

    def __repr__(self):
        return f"Job({self.key})"

    @property
    def path(self):
        return cache_folder() / self.key[:2] / self.key[2:]

    def dependencies(self):
        found = []
        _map_jobs(self.inputs, found.append)
        return found

    def produce(self):
        self.path.parent.mkdir(parents=True, exist_ok=True)
        # The lock only saves two builds from doing the same work; the rename is what keeps readers safe.
        lock_path = self.path.with_suffix(".lock")
        with open(lock_path, "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            try:
                if not self.path.exists():
                    self._run_step()
            finally:
                lock_path.unlink(missing_ok=True)

    def _run_step(self):
        with tempfile.TemporaryDirectory(dir=self.path.parent) as folder:
            output = Path(folder) / "output"
            try:
                self.step(output, *_map_jobs(self.inputs, lambda job: job.path))
            except StepFailed as failure:
                raise ContentError(self.place._replace(line=self.place.line + failure.line - 1), failure) from None
            output.replace(self.path)


def _map_jobs(value, function):
    if isinstance(value, Job):
        return function(value)
    if isinstance(value, (list, tuple)):
        return [_map_jobs(item, function) for item in value]
    return value


def run_tool(*command, stdin=b"", folder=None):
    """Runs a program and answers the finished process, or fails the step with what the program said."""
    try:
        process = subprocess.run([str(word) for word in command], input=stdin, capture_output=True, cwd=folder)
    except FileNotFoundError:
        raise StepFailed(f"{command[0]} is not installed (see scripts/packages)") from None
    if process.returncode != 0:
        said = (process.stderr or process.stdout).decode(errors="replace").strip()
        raise StepFailed(f"{command[0]} failed: {said[-1000:]}")
    return process


class _Progress:
    def __init__(self, total):
        self._total = total
        self._done = 0
        self._shown_at = time.monotonic()
        self._lock = threading.Lock()

    def advance(self, job):
        with self._lock:
            self._done += 1
            line = f"[{self._done}/{self._total}] content: {job.place.path.name}"
            if sys.stdout.isatty():
                print(f"\r{line}\033[K", end="\n" if self._done == self._total else "", flush=True)
            elif time.monotonic() - self._shown_at >= SECONDS_BETWEEN_LOGGED_PROGRESS:
                self._shown_at = time.monotonic()
                print(line, flush=True)


def _missing_in_order(jobs):
    """The jobs whose results are not cached, each after those it needs."""
    ordered, seen = [], set()

    def visit(job):
        if job.key not in seen:
            seen.add(job.key)
            if not job.path.exists():
                for dependency in job.dependencies():
                    visit(dependency)
                ordered.append(job)

    for job in jobs:
        visit(job)
    return ordered


def run(jobs):
    """Brings the jobs' results into the cache, and answers the errors met."""
    missing = _missing_in_order(jobs)
    progress = _Progress(len(missing))
    futures, errors = {}, []

    def attempt(job):
        # The pool takes jobs in order, so whatever this one waits for has already been taken.
        if not all(futures[needed.key].result() for needed in job.dependencies() if needed.key in futures):
            return False
        try:
            job.produce()
        except ContentError as error:
            errors.append(error)
            return False
        finally:
            progress.advance(job)
        return True

    depths = {}
    for job in missing:
        depths[job.key] = 1 + max((depths.get(needed.key, 0) for needed in job.dependencies()), default=0)
    pool = ThreadPoolExecutor(len(os.sched_getaffinity(0)))
    try:
        for job in sorted(missing, key=lambda job: depths[job.key]):
            futures[job.key] = pool.submit(attempt, job)
        for future in futures.values():
            future.result()
    finally:
        pool.shutdown(cancel_futures=True)
    return errors
