#!/usr/bin/env bash
# The built game as the desktop and the player meet it, in a real X server:
# its window carries its 32 x 32 icon; Qt's own command-line options
# (-platform, -qwindowtitle, -qwindowgeometry) leave it as it is, while Qt's
# environment variables still choose the display; and a picture that is a PNG
# under a .bmp name is reported as a broken bitmap instead of drawn.
#   program_under_xvfb.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/session.sh" "$1" 0
start_xvfb

# Options that, honoured, would move the window off this X server, rename it
# and resize it.
SDL_AUDIODRIVER=dummy "$work/mogu3" -platform offscreen -qwindowtitle renamed \
  -qwindowgeometry 300x100+10+10 >"$work/log" 2>&1 &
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

# A dig needs 2.bmp; make it a PNG (a 1 x 1 picture Qt could draw).
base64 -d > "$work/cg/2.bmp" <<<'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=='
read -r x y < <(geometry "$win")
xdotool mousemove $((x + 100)) $((y + 226)) click 1
for _ in $(seq 100); do
  grep -q "mogu3: ビットマップ イメージが不正です: .*2\.bmp" "$work/log" && break
  sleep 0.1
done
grep -q "mogu3: ビットマップ イメージが不正です: .*2\.bmp" "$work/log" ||
  fail "a PNG named 2.bmp was not reported as a broken bitmap"
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true

# The display is chosen by the environment: with no X server named and Qt told
# to draw off screen, the game starts and stays up instead of failing to reach
# a display.
env -u DISPLAY QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$work/mogu3" >"$work/log" 2>&1 &
game_pid=$!
sleep 3
kill -0 "$game_pid" 2>/dev/null || fail "QT_QPA_PLATFORM=offscreen did not start the game"
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
echo "ok: icon 32 x 32, Qt's options ignored, a PNG picture refused, QT_QPA_PLATFORM honoured"
