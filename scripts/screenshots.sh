#!/usr/bin/env bash
# Makes the README's pictures of the real window under Qt's offscreen
# platform, from the built game's own pictures: docs/screenshots/*.png
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
bash scripts/build.sh
build=${MOGU_BUILD_DIR:-build}
cmake --build "$build" --target mogu_screenshots >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/bin/cg" "$build/bin/dat" "$work/"
cp "$build/assets/fresh/my.dat" "$work/dat/my.dat"
QT_QPA_PLATFORM=offscreen MOGU3_AUDIO=none "$build/tools/screenshots/mogu_screenshots" docs/screenshots "$work"
