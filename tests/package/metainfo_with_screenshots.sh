#!/usr/bin/env bash
# The AppStream metadata given a place where the README's screenshots are
# published lists each of them there, and validates.
#   metainfo_with_screenshots.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for base in https://example.org/mogu3/screenshots https://example.org/mogu3/screenshots//; do
  out="$work/example.mogu3.mogu3.metainfo.xml"
  cmake -DOUT="$out" -DID=example.mogu3.mogu3 -DVERSION=0.1 -DDATE=2026-12-12 -DURL_BASE="$base" \
    -P "$src/packaging/write_metainfo.cmake"
  appstreamcli validate --no-net "$out" || fail "appstreamcli validate with $base"
  images=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$out")
  expected=$(cd "$src/docs/screenshots" && for f in start dig command-panel message mirror-mode peek; do
    [ -f "$f.png" ] || fail "docs/screenshots/$f.png is gone"
    echo "https://example.org/mogu3/screenshots/$f.png"
  done)
  [ "$images" = "$expected" ] || fail "the screenshots listed for $base:
$images"
done
echo "ok: the metadata lists the six screenshots and validates"
