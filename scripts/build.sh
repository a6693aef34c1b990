#!/usr/bin/env bash
# Configures and builds everything into build/ (or $MOGU_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MOGU_BUILD_DIR:-build}
cmake -S . -B "$build" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
