#!/usr/bin/env bash
# Fuzzes every file reader a player's folder can feed: the save file, the
# sounds (OpenWave) and the pictures (the load a dig performs). Builds the
# libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ and runs each one for a bounded time.
#
#   bash scripts/fuzz.sh                 # every target, 60 s each
#   bash scripts/fuzz.sh 300 open_wave   # one target, 300 s
#
# MOGU_FUZZ_SECONDS sets the default time per target, MOGU_FUZZ_BUILD_DIR the
# build folder. Seeds come from fuzz/corpus/<target>/ (read only); what the
# fuzzer learns is kept in <build>/corpus/<target>/ for the next run. A crash,
# a hang (10 s on one input), a single allocation above 256 MiB or a process
# above 1.5 GiB fails the run and leaves the input in <build>/findings/<target>/;
# reproduce it with `<build>/fuzz/fuzz_<target> <input>`. `ctest --test-dir <build>
# -R fuzz_` replays the seeds, among them the inputs that once found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh
# clang with libFuzzer and the sanitizer runtimes: needed here only.
source scripts/install_packages.sh
install_packages fuzz clang libclang-rt-14-dev

all_targets=(save_file open_wave picture)
seconds=${1:-${MOGU_FUZZ_SECONDS:-60}}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

build=${MOGU_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOGU_SANITIZE=ON -DMOGU_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen

failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  echo "fuzz: $t for ${seconds}s"
  if ! "$build/fuzz/fuzz_$t" "$corpus" "fuzz/corpus/$t" \
      -dict="fuzz/dict/$t.dict" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=1536 -malloc_limit_mb=256 -max_len=8192 \
      -artifact_prefix="$findings/" -print_final_stats=1 >"$build/fuzz-$t.log" 2>&1; then
    failed+=("$t")
    tail -n 60 "$build/fuzz-$t.log" >&2
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/fuzz-$t.log" | sed "s/^/fuzz: $t /" || true
  echo "fuzz: $t corpus $(ls "$corpus" | wc -l) inputs"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
echo "fuzz: no findings"
