#!/usr/bin/env bash
# The built game's sound on a real sound server: a private PulseAudio server
# with a null sink, whose monitor is recorded while the game, in a private X
# server, is dug fifteen times with the mouse. Every dig's sound must arrive
# whole and in order, and the fifteenth dig's milestone sound must follow its
# dig sound without a gap. Everything started here is ended by its id.
#   sound_on_pulseaudio.sh BIN_DIR MATCH_SOUNDS
set -euo pipefail
match=$2
here=$(dirname "$0")
source "$here/xvfb_session.sh" "$1" 0
source "$here/pulse_server.sh"
record_pid=
trap 'end_by_pid "$game_pid"; end_by_pid "$record_pid"; stop_pulse; rm -rf "$pulse_dir"; cleanup' EXIT

start_pulse
rate=44100
# Short fragments, so that the recording is on disk soon after it sounded.
parec -d null.monitor --format=s16le --rate=$rate --channels=2 --latency-msec=10 \
  >"$work/monitor.raw" 2>"$work/parec.log" &
record_pid=$!

SDL_AUDIODRIVER=pulseaudio "$work/mogu3" >"$work/log" 2>&1 &
game_pid=$!
wait_for_window

# Fifteen digs far enough apart that each dig sound stands alone; the
# fifteenth queues the milestone sound right behind its own.
for _ in $(seq 15); do
  xdotool mousemove $((x + 100)) $((y + 226)) click 1
  sleep 0.35
done
sleep 1.5
grep -q 'mogu3:' "$work/log" && fail "an error was reported"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"
end_by_pid "$game_pid"
game_pid=
end_by_pid "$record_pid"
record_pid=

"$match" "$work/monitor.raw" $rate "$work/dat/1.wav" "$work/dat/at1.wav" >"$work/sounds" ||
  fail "sounds that are not whole game sounds reached the server: $(grep unknown "$work/sounds" | head -5 | tr '\n' ' ')"
sequence=$(awk '{ print $1 }' "$work/sounds" | tr '\n' ' ')
expected="$(printf '1.wav %.0s' $(seq 15))at1.wav "
[ "$sequence" = "$expected" ] || fail "heard: ${sequence:-nothing}; expected: $expected"
# The milestone starts on the frame after the fifteenth dig sound's last.
read -r dig_end milestone_start < <(awk 'NR == 15 { e = $3 } NR == 16 { print e, $2 }' "$work/sounds")
[ "$dig_end" = "$milestone_start" ] ||
  fail "the milestone sound starts at frame $milestone_start, the dig sound before it ends at $dig_end"
echo "ok: 15 dig sounds and the milestone sound reached the null sink whole, in order, joined"
