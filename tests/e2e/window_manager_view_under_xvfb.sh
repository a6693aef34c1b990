#!/usr/bin/env bash
# The built game's window as the desktop sees it, in a real X server: it
# carries its 32 x 32 icon.
#   window_manager_view_under_xvfb.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh" "$1" 0

SDL_AUDIODRIVER=dummy "$work/mogu3" >"$work/log" 2>&1 &
game_pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^もぐもぐ ３ｒｄＭｉｘ！！！$' | head -1) ||
  fail "the window did not appear on the X server under its own title"
size=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
[ "$size" = 205x248 ] || fail "the window is $size, not 205x248"

icon=$(xprop -id "$win" _NET_WM_ICON | head -1)
case "$icon" in
  *"Icon (32 x 32)"*) ;;
  *) fail "no 32 x 32 icon on the window: $icon" ;;
esac
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true

game_pid=
echo "ok: icon 32 x 32"
