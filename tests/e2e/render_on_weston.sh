#!/usr/bin/env bash
# The built game as a native Wayland client of a private headless Weston: the
# compositor's own screenshot shows the window with a frame that Qt draws
# itself, and its picture area opaque and in the start picture's colours, the
# same as under X. The screenshot lands in $SHOTS as e2e-wayland.png.
#   render_on_weston.sh BIN_DIR SHOT_CHECK
set -euo pipefail
check=$2
source "$(dirname "$0")/session.sh" "$1" 0
start_weston headless-backend.so --debug
start_game_on_wayland

# The window, found on the screenshot: the compositor places it where it likes.
found_window() {
  weston_shot "$work/shot.png"
  read -r x y < <("$check" client "$work/shot.png" 205 248)
}
retry 20 found_window || fail "the window did not appear on Weston: $(cat "$work/last")"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"

# The picture may take a few frames to reach the compositor.
start_picture() {
  weston_shot "$work/shot.png"
  "$check" picture "$work/shot.png" $((x + 4)) $((y + 4)) 200 "$work/cg/1.bmp"
}
retry 10 start_picture || { cp "$work/shot.png" "$shots/e2e-wayland.png"; fail "$(cat "$work/last")"; }
cp "$work/shot.png" "$shots/e2e-wayland.png"
grep -q 'mogu3:' "$work/log" && fail "an error was reported"
echo "ok: on Weston the window's client area is at $x,$y and its picture is opaque and the start picture"
