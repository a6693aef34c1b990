#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
bash scripts/build.sh
build=${MOGU_BUILD_DIR:-build}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
