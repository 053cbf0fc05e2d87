#!/usr/bin/env bash
# Installs the game into a fresh prefix and starts the copy from another folder, as someone who installed it would:
# every asset must have come along, and the copy must start and run without an error in its log.
#   test_install.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
if ! diff <(cd "$build/assets" && find . | sort) <(cd "$work/prefix/lib/second-draft/assets" && find . | sort); then
  echo "The installed assets differ from the built ones" >&2
  exit 1
fi

mkdir "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
status=0
XDG_DATA_HOME=$work/home SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null timeout 6 "$work/prefix/bin/second-draft" ||
  status=$?
if [ "$status" -ne 124 ]; then
  echo "The installed game stopped by itself, with status $status" >&2
  exit 1
fi
if grep -hE '^\[(Error|Exception)\]' "$work"/home/second-draft/Logs/*.log; then
  echo "The installed game logged errors" >&2
  exit 1
fi
echo "The installed game started from $work/elsewhere"
