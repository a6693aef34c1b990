#!/usr/bin/env bash
# The built game played on a private Weston through a real pointer and
# keyboard: Weston's X11 backend runs in a private Xvfb, where xdotool's XTEST
# input reaches Weston's seat. Fifteen digs show the fifteenth dig's picture,
# Return opens the command panel, the close button of the frame that Qt draws
# itself saves the record and brings up the farewell box, and Return on that
# box ends the game with exit code 0. Screenshots land in $SHOTS.
#   play_on_weston.sh BIN_DIR GRAB_SCREEN SHOT_CHECK
set -euo pipefail
grab=$2
check=$3
source "$(dirname "$0")/session.sh" "$1" 0
# A save in a form the game reads but never writes: the rewrite shows the save.
printf '\r\n+7 clears\r\n0012\r\n' > "$work/dat/my.dat"
start_xvfb 1024x768
start_weston x11-backend.so --width=640 --height=480
compositor=$(timeout 10 xdotool search --sync --onlyvisible --class '^weston' | head -1) ||
  fail "Weston's window did not appear on the X server"
read -r wx wy < <(geometry "$compositor")
start_game_on_wayland

# What the player sees of Weston's output, and the game's window on it.
shot() { QT_QPA_PLATFORM=xcb "$grab" "$1" "$wx" "$wy" 640 480 2>/dev/null; }
found_window() {
  shot "$work/shot.png" && read -r x y < <("$check" client "$work/shot.png" 205 248)
}
retry 20 found_window || fail "the window did not appear on Weston: $(cat "$work/last")"
# Weston 10 loses track of a pointer that XTEST moves within its window from
# the start: leave the window and come back before each click.
click_at() {
  xdotool mousemove 1000 700
  sleep 0.2
  xdotool mousemove $((wx + $1)) $((wy + $2))
  sleep 0.2
  xdotool click 1
}

click_at $((x + 100)) $((y + 226))
for _ in $(seq 14); do
  xdotool click 1
  sleep 0.15
done
dug() { shot "$work/shot.png" && "$check" picture "$work/shot.png" $((x + 4)) $((y + 4)) 200 "$work/cg/3.bmp"; }
retry 20 dug || fail "after 15 digs the picture is not the 15th dig's: $(cat "$work/last")"
cp "$work/shot.png" "$shots/e2e-weston-dig15.png"

# The dig gave the focus to the hidden button, so Return opens the panel: its
# dark blue covers the picture, with a clear band between its title and the
# command line.
xdotool key Return
panel() {
  shot "$work/shot.png" &&
    "$check" picture "$work/shot.png" $((x + 4 + 50)) $((y + 4 + 22)) 50 '#000040'
}
retry 10 panel || fail "Return did not open the command panel: $(cat "$work/last")"
cp "$work/shot.png" "$shots/e2e-weston-panel.png"

read -r cx cy < <("$check" close "$work/shot.png" 205 248) || fail "no close button found"
click_at "$cx" "$cy"
saved() { [ "$(grep -c $'\r$' "$work/dat/my.dat")" = 521 ]; }
retry 10 saved || fail "closing did not save the record: $(head -c 40 "$work/dat/my.dat" | od -c)"
cmp -n 9 "$work/dat/my.dat" <(printf '\r\n7\r\n12\r\n') ||
  fail "the save does not hold the loaded clear count 7 and level 12: $(head -c 12 "$work/dat/my.dat" | od -c)"
# The farewell box holds the game until it is answered; a Return that comes
# before the box is up goes nowhere, so press it until the game ends.
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended without waiting for the farewell box"
shot "$shots/e2e-weston-farewell.png"
ended() { ! kill -0 "$game_pid" 2>/dev/null; }
for _ in $(seq 10); do
  xdotool key Return
  retry 3 ended && break
done
ended || fail "Return on the farewell box did not end the game"
wait "$game_pid" && code=0 || code=$?
game_pid=
[ "$code" = 0 ] || fail "exit code $code"
grep -q 'mogu3:' "$work/log" && fail "an error was reported"
echo "ok: on Weston dug 15 times, opened the command panel, closed by the frame's button, saved, answered the farewell"
