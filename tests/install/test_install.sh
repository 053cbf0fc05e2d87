#!/usr/bin/env bash
# Installs the game into a fresh prefix and starts the copy from another folder by its desktop entry's command, as
# someone who installed it would, in a virtual display: every asset must have come along, the entry, the icons and the
# metadata must be what a desktop accepts, the window must carry the entry's class and the icon, and the copy must run
# without an error in its log.
#   test_install.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
server=
game=
cleanup() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$*" >&2
  exit 1
}

ID=com.orvworks.SecondDraft
ICON_SIZES=(16 24 32 48 64 128 256 512)
RUN_SECONDS=6

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
if ! diff <(cd "$build/assets" && find . | sort) <(cd "$prefix/lib/second-draft/assets" && find . | sort); then
  fail "The installed assets differ from the built ones"
fi

entry=$prefix/share/applications/$ID.desktop
[ -f "$entry" ] || fail "No desktop entry was installed"
desktop-file-validate "$entry" || fail "The desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$ID.metainfo.xml" >/dev/null ||
  fail "The metadata is not valid: $(appstreamcli validate --no-net "$prefix/share/metainfo/$ID.metainfo.xml")"
grep -qxF "Icon=$ID" "$entry" || fail "The desktop entry names another icon"
grep -qxF "StartupWMClass=$ID" "$entry" || fail "The desktop entry expects another window class"
for size in "${ICON_SIZES[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$ID.png
  [ -f "$icon" ] || fail "There is no ${size} × ${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$width $height" = "$size $size" ] || fail "The ${size} × ${size} icon is $width × $height"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$ID.svg" ] || fail "There is no scalable icon"

# The command as a desktop runs it: the entry's Exec line, unquoted.
command=$(sed -n 's/^Exec=//p' "$entry")
command=${command#\"}
command=${command%\"}
[ -x "$command" ] || fail "The desktop entry's command, $command, is not the installed program"

read_end=$work/display
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$read_end" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do [ -s "$read_end" ] && break; sleep 0.1; done
[ -s "$read_end" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$read_end")

mkdir "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
XDG_DATA_HOME=$work/home ALSOFT_DRIVERS=null "$command" >"$work/output" 2>&1 &
game=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --class "^$ID\$" 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  kill -0 "$game" 2>/dev/null || fail "The installed game stopped by itself: $(cat "$work/output")"
  sleep 0.1
done
[ -n "$window" ] || fail "No window of class $ID appeared"
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$ID\", \"$ID\"" ] || fail "The window's class is $class"
# The icon is set just after the window is made, so a busy machine may show the window a moment before it.
iconed=
for _ in $(seq 50); do
  xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q "Icon (128 x 128)" && iconed=1 && break
  sleep 0.1
done
[ -n "$iconed" ] || fail "The window carries no icon of the game's"

sleep "$RUN_SECONDS"
kill -0 "$game" 2>/dev/null || fail "The installed game stopped by itself: $(cat "$work/output")"
kill "$game"
wait "$game" || true
game=
if grep -hE '^\[(Error|Exception)\]' "$work"/home/second-draft/Logs/*.log; then
  fail "The installed game logged errors"
fi
echo "The installed game started from $work/elsewhere by its desktop entry's command"
