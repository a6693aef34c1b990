#!/usr/bin/env bash
# The package as a player's machine gets it, checked without installing it:
# lintian, its control fields, its exact file list with owners and modes, and
# the menu entry, AppStream data and icons inside it.
#   check_package.sh DEB_DIR
set -euo pipefail
deb=$(ls "$1"/mogu3_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Lintian: no error and no warning (infos and pedantic notes are allowed).
lintian --fail-on error,warning --display-info "$deb" > "$root/lintian" 2>&1 ||
  { cat "$root/lintian" >&2; fail "lintian"; }
sed 's/^/lintian: /' "$root/lintian"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mogu3 ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
for dep in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libsdl2-2.0-0 fonts-ipafont-gothic qt6-qpa-plugins; do
  [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done

# Every file, its owner and mode; folders are implied.
expected="root/root -rwxr-xr-x ./usr/games/mogu3
root/root -rw-r--r-- ./usr/share/applications/mogu3.desktop
root/root -rw-r--r-- ./usr/share/doc/mogu3/changelog.gz
root/root -rw-r--r-- ./usr/share/doc/mogu3/copyright"
for p in 1 2 3 4 5 6 7 8 change end end2 p; do
  expected+=$'\n'"root/root -rw-r--r-- ./usr/share/games/mogu3/cg/$p.bmp"
done
for s in 1 2 3 4 at1; do
  expected+=$'\n'"root/root -rw-r--r-- ./usr/share/games/mogu3/dat/$s.wav"
done
expected+=$'\n'"root/root -rw-r--r-- ./usr/share/games/mogu3/fresh/my.dat"
for size in 128 256 32 64; do
  expected+=$'\n'"root/root -rw-r--r-- ./usr/share/icons/hicolor/${size}x$size/apps/mogu3.png"
done
expected+=$'\n'"root/root -rw-r--r-- ./usr/share/man/man6/mogu3.6.gz"
metainfo=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep '^./usr/share/metainfo/.*\.metainfo\.xml$') ||
  fail "no AppStream metadata"
expected+=$'\n'"root/root -rw-r--r-- $metainfo"
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $2, $1, $6}' | LC_ALL=C sort)
expected=$(LC_ALL=C sort <<< "$expected")
[ "$actual" = "$expected" ] || fail "the file list differs:
$(diff <(echo "$expected") <(echo "$actual") || true)"
dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" {bad = 1; print} END {exit bad}' ||
  fail "a folder is not drwxr-xr-x"

dpkg-deb -x "$deb" "$root/tree"
desktop-file-validate "$root/tree/usr/share/applications/mogu3.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=/usr/games/mogu3' "$root/tree/usr/share/applications/mogu3.desktop" || fail "Exec line"
grep -qx 'Name=もぐもぐ３' "$root/tree/usr/share/applications/mogu3.desktop" || fail "Name line"
appstreamcli validate --no-net "$root/tree/${metainfo#./}" || fail "appstreamcli validate"

# Each icon is as large as its folder says: width and height from the PNG header.
for size in 32 64 128 256; do
  png="$root/tree/usr/share/icons/hicolor/${size}x$size/apps/mogu3.png"
  read -r w h < <(od -An -j16 -N8 -tu1 "$png" | awk '{print $3 * 256 + $4, $7 * 256 + $8}')
  [ "$w $h" = "$size $size" ] || fail "icon in ${size}x$size is ${w}x$h"
done
# The fresh save is the one the build makes: 521 CR LF lines.
[ "$(grep -c $'\r$' "$root/tree/usr/share/games/mogu3/fresh/my.dat")" = 521 ] || fail "fresh save"
echo "ok: $(basename "$deb") is lintian-clean, holds the expected $(wc -l <<< "$actual") files, validates"
