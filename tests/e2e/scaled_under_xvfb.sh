#!/usr/bin/env bash
# The built game on a screen twice as dense (QT_SCALE_FACTOR=2) in a real X
# server large enough for its fixed position: the window is twice the size and
# opens twice as far from the corner, every pixel of the picture is a 2×2 block
# of the picture's pixel at 1× (no blending), and the button's caption is drawn
# at the full resolution, not doubled. The 2× screenshot lands in $SHOTS as
# e2e-scaled-2x.png.
#   scaled_under_xvfb.sh BIN_DIR GRAB_SCREEN SHOT_CHECK
set -euo pipefail
grab=$2
check=$3
source "$(dirname "$0")/session.sh" "$1" 0
start_xvfb 1600x1200

MOGU3_AUDIO=none "$work/mogu3" >"$work/log" 2>&1 &
game_pid=$!
wait_for_window
"$grab" "$work/one.png" $((x + 4)) $((y + 4)) 200 200 2>/dev/null || fail "no screenshot at 1x"
end_by_pid "$game_pid"
game_pid=

QT_SCALE_FACTOR=2 MOGU3_AUDIO=none "$work/mogu3" >"$work/log" 2>&1 &
game_pid=$!
wait_for_window
win=$(xdotool search --onlyvisible --name '^もぐもぐ ３ｒｄＭｉｘ！！！$' | head -1)
read -r w h < <(size "$win")
[ "$w $h" = "410 496" ] || fail "the window is ${w}x$h at 2x, expected 410x496"
[ "$x $y" = "700 386" ] || fail "the window opens at $x,$y at 2x, expected 700,386"
"$grab" "$shots/e2e-scaled-2x.png" "$x" "$y" 410 496 2>/dev/null || fail "no screenshot at 2x"
"$check" picture "$shots/e2e-scaled-2x.png" 8 8 400 "$work/one.png" ||
  fail "the picture at 2x is not the 1x picture in 2x2 blocks"
# The caption "踊る" in the middle of the button (201×37 at 4,208 at 1x).
"$check" detail "$shots/e2e-scaled-2x.png" $((2 * 84)) $((2 * 214)) $((2 * 40)) $((2 * 25)) ||
  fail "the caption at 2x is a doubled 1x drawing"
grep -q 'mogu3:' "$work/log" && fail "an error was reported"
echo "ok: at 2x the window is 410x496 at 700,386, the picture keeps its 1x pixels and the caption is sharp"
