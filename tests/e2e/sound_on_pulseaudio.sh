#!/usr/bin/env bash
# The built game's sound on a real sound server: a private PulseAudio server
# with a null sink, whose monitor is recorded while the game, in a private X
# server, is dug fifteen times with the mouse. Every dig's sound must arrive
# whole and in order, the fifteenth dig's milestone sound must follow its dig
# sound, and once the sounds have ended the game must give its stream back.
# Then the server is stopped under the running game and started again: a dig
# while it is gone stays silent without a report, the digs after it sound.
# Everything started here is ended by its id.
#   sound_on_pulseaudio.sh BIN_DIR MATCH_SOUNDS
set -euo pipefail
match=$2
here=$(dirname "$0")
source "$here/session.sh" "$1" 0
start_xvfb
source "$here/pulse_server.sh"
record_pid=
trap 'end_by_pid "$game_pid"; end_by_pid "$record_pid"; stop_pulse; rm -rf "$pulse_dir"; cleanup' EXIT

# A sink that never rewinds: when a stream comes or goes, the sink mixes
# again what it had mixed ahead, and its monitor would then hand the recorder
# those moments twice, cutting a sound in two.
pulse_sink_args=norewinds=1
start_pulse
rate=44100
# Records the monitor into $1. Short fragments, so that the recording is on
# disk soon after it sounded.
record() {
  parec -d null.monitor --format=s16le --rate=$rate --channels=2 --latency-msec=10 \
    >"$1" 2>>"$work/parec.log" &
  record_pid=$!
}
dig() {
  xdotool mousemove $((x + 100)) $((y + 226)) click 1
  sleep "$1"
}
# Names the sounds recorded in $1; fails on anything that is not a whole
# game sound.
sounds_in() {
  "$match" "$1" $rate "$work/dat/1.wav" "$work/dat/at1.wav" >"$1.sounds" ||
    fail "sounds that are not whole game sounds reached the server: $(grep unknown "$1.sounds" | head -5 | tr '\n' ' ')"
  awk '$4 > 0 { print "note: " $1 " at frame " $2 " arrived whole with " $4 " underrun gap(s)" > "/dev/stderr" }
       { print $1 }' "$1.sounds" | tr '\n' ' '
}
record "$work/monitor.raw"

# Long device periods (93 ms), so that a machine busy with other work does
# not starve the stream into gaps: what is checked here is what arrives,
# not how soon.
SDL_AUDIODRIVER=pulseaudio MOGU3_AUDIO_BUFFER=4096 "$work/mogu3" >"$work/log" 2>&1 &
game_pid=$!
wait_for_window

# Fifteen digs far enough apart that each dig sound stands alone; the
# fifteenth queues the milestone sound behind its own.
for _ in $(seq 15); do dig 0.35; done
# Once its sounds have ended the game gives its stream back. (How soon is
# measured by scripts/bench.sh; a busy machine may be slow to get there.)
for _ in $(seq 100); do
  [ -z "$(pactl_private list short sink-inputs)" ] && break
  sleep 0.2
done
[ -z "$(pactl_private list short sink-inputs)" ] ||
  fail "the game still has a stream on the server 20 s after its last dig: $(pactl_private list short sink-inputs)"
sleep 0.5
grep -q 'mogu3:' "$work/log" && fail "an error was reported"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"
end_by_pid "$record_pid"
record_pid=

sequence=$(sounds_in "$work/monitor.raw")
expected="$(printf '1.wav %.0s' $(seq 15))at1.wav "
[ "$sequence" = "$expected" ] || fail "heard: ${sequence:-nothing}; expected: $expected"
# The milestone is queued at the end of the dig's 100 ms animation, about
# when the 100 ms dig sound ends: it follows at once, or joins it if it came
# while the dig sound was still playing.
read -r dig_end milestone_start < <(awk 'NR == 15 { e = $3 } NR == 16 { print e, $2 }' "$work/monitor.raw.sounds")
[ $((milestone_start - dig_end)) -lt $((rate / 10)) ] ||
  fail "the milestone sound starts at frame $milestone_start, long after the dig sound before it (ends at $dig_end)"
echo "ok: 15 dig sounds and the milestone sound reached the null sink whole and in order, no stream left while idle"

# The server goes away under the idle game and comes back: a dig meanwhile
# is silent and reports nothing, the digs after it sound again.
stop_pulse
dig 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the game ended when it could not reach the server"
start_pulse
record "$work/again.raw"
sleep 0.3
dig 0.4
dig 1.5
grep -q 'mogu3:' "$work/log" && fail "an error was reported"
end_by_pid "$game_pid"
game_pid=
end_by_pid "$record_pid"
record_pid=
sequence=$(sounds_in "$work/again.raw")
[ "$sequence" = "1.wav 1.wav " ] || fail "after the server came back, heard: ${sequence:-nothing}; expected two dig sounds"
echo "ok: a dig while the server was gone stayed silent; the server restarted, the next digs sounded whole"
