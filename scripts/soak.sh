#!/usr/bin/env bash
# The full soak: 10 000 digs and 1 000 commands in the real window under Qt's
# offscreen platform, the mixer playing on SDL's dummy driver. Runs in the
# normal build (memory must stay flat) and then in the sanitizer build
# (no leak, no memory error, no undefined behaviour).
#
#   bash scripts/soak.sh                # both builds
#   MOGU_SOAK_SANITIZE=0 bash scripts/soak.sh   # the normal build only
#
# MOGU_SOAK_DIGS and MOGU_SOAK_COMMANDS change the counts.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh

export MOGU_SOAK_DIGS=${MOGU_SOAK_DIGS:-10000}
export MOGU_SOAK_COMMANDS=${MOGU_SOAK_COMMANDS:-1000}
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

build=${MOGU_BUILD_DIR:-build}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target soak_test
"$build/tests/soak/soak_test"

if [ "${MOGU_SOAK_SANITIZE:-1}" != 0 ]; then
  asan=${MOGU_ASAN_BUILD_DIR:-build-asan}
  cmake -S . -B "$asan" -DMOGU_SANITIZE=ON >/dev/null
  cmake --build "$asan" -j "$(nproc)" --target soak_test
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp "$asan/tests/soak/soak_test"
fi
