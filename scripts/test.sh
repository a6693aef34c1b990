#!/usr/bin/env bash
# Sets up, builds and runs every test; then builds everything again with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs
# every test there too. MOGU_TEST_SANITIZE=0 skips the second round.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
bash scripts/build.sh
build=${MOGU_BUILD_DIR:-build}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

if [ "${MOGU_TEST_SANITIZE:-1}" != 0 ]; then
  asan=${MOGU_ASAN_BUILD_DIR:-build-asan}
  MOGU_BUILD_DIR="$asan" bash scripts/build.sh -DMOGU_SANITIZE=ON
  # Leaks that third-party libraries keep for the life of the process are
  # listed in tests/lsan.supp; ours are never suppressed.
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ctest --test-dir "$asan" --output-on-failure -j "$(nproc)"
fi
