#!/usr/bin/env bash
# The built game, played as a player would, in a real X server: it starts,
# shows its window, digs a hundred times with the mouse, answers every message
# with Return, ends by itself with exit code 0 and leaves the raised clear count
# in its save file. The sound goes to SDL's disk driver, whose file must hold
# the dig sounds. The start picture is the first stage picture stretched pixel
# for pixel. Screenshots land in $SHOTS (default: the work folder).
#   play_under_xvfb.sh BIN_DIR GRAB_SCREEN SHOT_CHECK
set -euo pipefail
grab=$2
check=$3
source "$(dirname "$0")/session.sh" "$1" 4
start_xvfb

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" "$work/mogu3" >"$work/log" 2>&1 &
game_pid=$!
wait_for_window
"$grab" "$shots/e2e-start.png" "$x" "$y" 205 248 2>/dev/null || fail "no screenshot"
"$check" picture "$shots/e2e-start.png" 4 4 200 "$work/cg/1.bmp" || fail "the start picture is not cg/1.bmp"

# Answer each message box: point at it and press Return.
answer_boxes() {
  local boxes
  boxes=$(xdotool search --onlyvisible --name '^もぐもぐ３$' 2>/dev/null || true)
  for b in $boxes; do
    local bx by
    read -r bx by < <(geometry "$b")
    xdotool mousemove $((bx + 20)) $((by + 20)) key Return 2>/dev/null || true
    echo answered >> "$work/answers"
  done
}

xdotool mousemove $((x + 100)) $((y + 226)) click --repeat 99 --delay 40 1
# The clicks queue up in the game; most digs pause 100 ms between their frames.
sleep 10
grep -q 'mogu3:' "$work/log" && fail "an error was reported"
"$grab" "$shots/e2e-dig99.png" "$x" "$y" 205 248 2>/dev/null || true
xdotool mousemove $((x + 100)) $((y + 226)) click 1

for _ in $(seq 300); do
  kill -0 "$game_pid" 2>/dev/null || break
  answer_boxes
  sleep 0.2
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after its clear"
wait "$game_pid" && code=0 || code=$?
game_pid=
[ "$code" = 0 ] || fail "exit code $code"

answered=$(wc -l < "$work/answers" 2>/dev/null || echo 0)
[ "$answered" -ge 3 ] || fail "expected the hint, the result and the farewell, answered $answered boxes"
[ "$(head -c 5 "$work/dat/my.dat" | od -An -c | tr -s ' ')" = " \r \n 5 \r \n" ] ||
  fail "the clear count was not raised to 5: $(head -c 12 "$work/dat/my.dat" | od -c)"
lines=$(grep -c $'\r$' "$work/dat/my.dat")
[ "$lines" = 521 ] || fail "my.dat has $lines CRLF lines"
# The sound reached the device: the disk driver's file holds more than silence.
[ "$(od -An -v -tx1 "$work/sound.raw" | tr -d ' \n' | tr -d 0 | head -c 1)" != "" ] ||
  fail "no sound reached the device"
echo "ok: started, dug 100 times, answered $answered boxes, ended with 0, saved clear count 5"
