#!/usr/bin/env bash
# Builds the benchmarks into build-bench/ (Release) and runs every one of them,
# then prints one markdown table: each figure beside the reference measured in
# the same run, the ratio between them, the target and whether it is met.
#
#   bash scripts/bench.sh                  the full run (what the README shows)
#   bash scripts/bench.sh --quick          shorter runs, for trying a change
#   bash scripts/bench.sh --record-counts  also keep this run's instruction
#                                          counts in bench/instruction_counts.txt
#                                          as the ones later runs compare with
#
# The whole output goes to build-bench/bench.log as well.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

quick=0
record=0
for arg in "$@"; do
  case "$arg" in
    --quick) quick=1 ;;
    --record-counts) record=1 ;;
    *) echo "usage: bash scripts/bench.sh [--quick] [--record-counts]" >&2; exit 2 ;;
  esac
done

if [ "$quick" = 1 ]; then
  startup_runs=10 idle_seconds=5 frame_reps=200 digs=2000 commands=200 cues=2000 latency_cues=20
  pulse_after_idle=3 pulse_active=6 pulse_seconds=5 pulse_rounds=1
else
  startup_runs=30 idle_seconds=30 frame_reps=1000 digs=10000 commands=1000 cues=10000 latency_cues=100
  pulse_after_idle=10 pulse_active=20 pulse_seconds=10 pulse_rounds=3
fi

# ---- set up and build ----
bash scripts/bootstrap.sh
# Only the instruction counts need valgrind; everything else runs without.
source scripts/install_packages.sh
install_packages bench valgrind >/dev/null 2>&1 ||
  echo "bench: valgrind could not be installed; the instruction counts are left out" >&2

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target mogu_benchmarks
# The real pictures and sounds; without them the benchmarks use the tests' fixtures.
cmake --build "$build" -j2 --target mogu_first_save >/dev/null 2>&1 ||
  echo "bench: the game's assets could not be built; using the test fixtures" >&2
bin=$root/$build/bin
log=$root/$build/bench.log

# ---- the environment every benchmark shares ----
# The mixer's defaults, whatever this shell has set for playing.
unset MOGU3_AUDIO MOGU3_AUDIO_RATE MOGU3_AUDIO_BUFFER
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
runtime=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$runtime" "$work"; [ -z "${pulse_dir:-}" ] || { stop_pulse; rm -rf "$pulse_dir"; }' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime

rows=$work/rows
: >"$rows"
: >"$log"

# Runs one benchmark; its table rows are kept, everything it prints is logged.
run() {
  echo "bench: $*" >&2
  "$@" 2>>"$log" | tee -a "$log" | grep '^|' >>"$rows" || {
    echo "bench: failed: $* (see $log)" >&2
    exit 1
  }
}

run "$bin/bench_windows" startup --runs "$startup_runs"
run "$bin/bench_dig" frames --reps "$frame_reps"
run "$bin/bench_dig" memory --digs "$digs" --commands "$commands"
run "$bin/bench_dig" memory --digs "$digs" --commands "$commands" --drawn
run "$bin/bench_sound" --cues "$cues" --latency-cues "$latency_cues"
run "$bin/bench_windows" idle --seconds "$idle_seconds"

# ---- a real sound server ----
# A private PulseAudio server with a null sink, in folders of its own; the
# game reaches it through PULSE_SERVER and it is ended by its process id.
if [ -x "$bin/bench_pulse" ] && command -v pulseaudio >/dev/null 2>&1; then
  source "$root/tests/e2e/pulse_server.sh"
  start_pulse
  run "$bin/bench_pulse" delay --after-idle "$pulse_after_idle" --active "$pulse_active"
  run "$bin/bench_pulse" idle --server-pid "$pulse_pid" --seconds "$pulse_seconds" --rounds "$pulse_rounds"
  stop_pulse
else
  echo "bench: no PulseAudio server or no bench_pulse (libpulse-dev); the real-server rows are left out" >&2
fi

# ---- instruction counts ----
counts_file=$root/bench/instruction_counts.txt
# Instructions collected inside one function of bench_dig's "game" run.
count_in() {
  local out=$work/callgrind.$1
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$1" \
    "$bin/bench_dig" game >>"$log" 2>&1
  awk '/^totals:/ { print $2 }' "$out"
}
recorded() { [ -f "$counts_file" ] && awk -v k="$1" '$1 == k { print $2 }' "$counts_file" || true; }
count_row() {  # figure, count, key
  local was
  was=$(recorded "$3")
  if [ -n "$was" ]; then
    awk -v f="$1" -v n="$2" -v w="$was" 'BEGIN {
      printf "| %s | %d | %d (recorded in bench/instruction_counts.txt) | %.3f | — (kept for comparing later changes) | — |\n", f, n, w, n / w }'
  else
    printf '| %s | %d | — (none recorded yet) | — | — (kept for comparing later changes) | — |\n' "$1" "$2"
  fi
}
if command -v valgrind >/dev/null 2>&1; then
  echo "bench: valgrind --tool=callgrind (two runs)" >&2
  game_out=$("$bin/bench_dig" game 2>>"$log")
  n_digs=$(awk '$1 == "digs" { print $2 }' <<<"$game_out")
  n_ticks=$(awk '$1 == "ticks" { print $2 }' <<<"$game_out")
  dig_ir=$(count_in bench_run_digs)
  tick_ir=$(count_in bench_run_ticks)
  per_dig=$((dig_ir / n_digs))
  per_tick=$((tick_ir / n_ticks))
  echo "callgrind: $dig_ir instructions in $n_digs digs, $tick_ir in $n_ticks idle status ticks" >>"$log"
  if [ "$record" = 1 ]; then
    {
      echo "# Instruction counts that scripts/bench.sh compares each run with."
      echo "# Recorded $(date -u +%Y-%m-%d) at commit $(git rev-parse --short HEAD 2>/dev/null || echo unknown)."
      echo "dig $per_dig"
      echo "tick $per_tick"
    } >"$counts_file"
    echo "bench: instruction counts recorded in bench/instruction_counts.txt" >&2
  fi
  count_row "6. Instructions per dig, mean of a new game's $n_digs digs in mode normal (callgrind)" "$per_dig" dig >>"$rows"
  count_row "6b. Instructions per status refresh tick with nothing to change (callgrind)" "$per_tick" tick >>"$rows"
fi

# ---- the table ----
cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
debian=$(cat /etc/debian_version 2>/dev/null || echo "?")
{
  echo
  echo "Benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC')$([ "$quick" = 1 ] && echo ' (quick run)'): $cpu, $(nproc) cores, Debian $debian, $(uname -r)"
  echo
  echo "| figure | measured | reference | ratio | target | met? |"
  echo "|---|---|---|---|---|---|"
  sort -s -t'|' -k2,2n "$rows"
} | tee -a "$log"
