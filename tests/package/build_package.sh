#!/usr/bin/env bash
# Makes the Debian package from the built tree, as `cmake --build BUILD
# --target package` does, but into OUT_DIR so that a player's own package in
# the build folder is left alone.
#   build_package.sh BUILD_DIR OUT_DIR VERSION
set -euo pipefail
build=$1 out=$2 version=$3
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
deb="$out/mogu3_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$out" >&2; echo "FAIL: no $deb" >&2; exit 1; }
echo "ok: made $deb"
