#!/usr/bin/env bash
# The command panel of the built game in a real X server, used with the mouse
# and the keyboard: Return opens it, clicks on the arrows and <OK> pick each of
# the eight modes with its announcement (right and middle presses on the dig
# button leave Return to the panel), the next dig is drawn in that mode,
# holding the mouse on the picture shows the peek picture, and a missing sound
# device stops the start with exit code 1.
#   commands_under_xvfb.sh BIN_DIR GRAB_SCREEN
set -euo pipefail
grab=$2
source "$(dirname "$0")/session.sh" "$1" 0
start_xvfb

# Each message box: remember it, point at it, press Return.
answer_box() {
  local b bx by
  for _ in $(seq 50); do
    b=$(xdotool search --onlyvisible --name '^もぐもぐ３$' 2>/dev/null | head -1 || true)
    [ -n "$b" ] && break
    sleep 0.1
  done
  [ -n "$b" ] || fail "no message box came up"
  read -r bx by < <(geometry "$b")
  xdotool mousemove $((bx + 20)) $((by + 20)) key Return
  sleep 0.3
}

# No sound device: the fatal report, then exit code 1 without the window.
SDL_AUDIODRIVER=no-such-driver "$work/mogu3" >"$work/log" 2>&1 &
game_pid=$!
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^ｱﾌﾟﾘｹｰｼｮﾝ ｴﾗｰ$' | head -1) ||
  fail "no fatal report without a sound device"
xdotool search --onlyvisible --name '^もぐもぐ ３ｒｄＭｉｘ！！！$' >/dev/null 2>&1 &&
  fail "the window showed although the game could not start"
read -r bx by < <(geometry "$box")
xdotool mousemove $((bx + 20)) $((by + 20)) key Return
wait "$game_pid" && code=0 || code=$?
game_pid=
[ "$code" = 1 ] || fail "exit code $code without a sound device, expected 1"
grep -q 'No wave output devices available' "$work/log" || fail "the fatal report does not name the problem"

MOGU3_AUDIO=none "$work/mogu3" >"$work/log" 2>&1 &
game_pid=$!
wait_for_window
# Panel keys, in the panel's own coordinates (the panel sits at 4, 4).
key_x() { case $1 in L) echo 18 ;; D) echo 50 ;; U) echo 78 ;; R) echo 110 ;; OK) echo 165 ;; esac; }
press() { xdotool mousemove $((x + 4 + $(key_x "$1"))) $((y + 4 + 172)) click 1; sleep 0.05; }
shot() { "$grab" "$1" "$x" "$y" 205 205 2>/dev/null; }
dig() { xdotool mousemove $((x + 100)) $((y + 226)) click 1; sleep 0.4; }

dig
shot "$work/normal.png"
# Right and middle presses on 踊る leave the focus on b1: the first Return
# below still opens the panel rather than digging.
xdotool mousemove $((x + 100)) $((y + 226)) click 3 click 2
sleep 0.2
declare -A commands=(
  [little]="L D R D L D R D U" [another]="D D D L L R R" [maniac]="D D D R U U L"
  [mirror]="L R L R L R L R" [hidden]="U D U D U D U D" [right]="R R R R R R R R"
  [left]="L L L L L L L L" [normal]="D D D D")
for mode in little another maniac mirror hidden right left normal; do
  xdotool mousemove $((x + 100)) $((y + 100)) key Return
  sleep 0.2
  for k in ${commands[$mode]}; do press "$k"; done
  press OK
  answer_box
  dig
  shot "$shots/e2e-mode-$mode.png"
  cmp -s "$shots/e2e-mode-$mode.png" "$work/normal.png" && [ "$mode" != normal ] &&
    fail "the dig after choosing $mode looks like a normal one"
  [ "$mode" = normal ] && ! cmp -s "$shots/e2e-mode-$mode.png" "$work/normal.png" &&
    fail "back in normal mode the dig does not look normal"
  echo "ok: $mode"
done

# Holding the mouse on the picture shows the peek picture; letting go hides it.
xdotool mousemove $((x + 100)) $((y + 100)) mousedown 1
sleep 0.3
shot "$shots/e2e-peek.png"
xdotool mouseup 1
sleep 0.3
shot "$work/after-peek.png"
cmp -s "$shots/e2e-peek.png" "$work/normal.png" && fail "holding the mouse showed no peek picture"
cmp -s "$work/after-peek.png" "$work/normal.png" || fail "letting go did not hide the peek picture"
grep -q 'mogu3:' "$work/log" && fail "an error was reported"
echo "ok: eight modes chosen and drawn, the peek picture shown while held"
