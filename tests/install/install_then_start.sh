#!/usr/bin/env bash
# cmake --install into a fresh folder gives a game that starts there: the
# program with cg/ and dat/ beside it, a fresh save, the menu entry and icon.
#   install_then_start.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

game="$root/game"
data="$root/data"
HOME="$root/home" XDG_DATA_HOME="$data" cmake --install "$build" --prefix "$game" >/dev/null

for f in mogu3 cg/1.bmp cg/p.bmp cg/change.bmp dat/1.wav dat/my.dat; do
  [ -e "$game/$f" ] || fail "$f is not installed"
done
[ "$(grep -c $'\r$' "$game/dat/my.dat")" = 521 ] || fail "the fresh save is not 521 CRLF lines"
desktop="$data/applications/mogu3.desktop"
[ -f "$desktop" ] || fail "no menu entry"
grep -qx "Exec=\"$game/mogu3\"" "$desktop" || fail "the menu entry does not start the installed game"
[ -f "$data/icons/hicolor/32x32/apps/mogu3.png" ] || fail "no icon"

# A player's save survives a second install.
printf 'mine\r\n' > "$game/dat/my.dat"
HOME="$root/home" XDG_DATA_HOME="$data" cmake --install "$build" --prefix "$game" >/dev/null
[ "$(cat "$game/dat/my.dat")" = $'mine\r' ] || fail "a reinstall replaced the player's save"
rm "$game/dat/my.dat"
HOME="$root/home" XDG_DATA_HOME="$data" cmake --install "$build" --prefix "$game" >/dev/null
[ "$(grep -c $'\r$' "$game/dat/my.dat")" = 521 ] || fail "a missing save was not placed again"

# It starts from its own folder and stays up, with nothing reported.
cd "$root"
QT_QPA_PLATFORM=offscreen MOGU3_AUDIO=none "$game/mogu3" >"$root/log" 2>&1 &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || { cat "$root/log" >&2; fail "the installed game did not stay up"; }
grep -q 'mogu3:' "$root/log" && { cat "$root/log" >&2; fail "the installed game reported an error"; }
echo "ok: installed into $game and started"
