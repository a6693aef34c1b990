#!/usr/bin/env bash
# cmake --install into a fresh folder gives a game that starts there: the
# program with cg/ and dat/ beside it, a fresh save, the menu entry and icons.
# The folder's name holds characters a menu entry must quote or escape; a
# backslash, which CMake takes for a separator in an install folder, is
# checked on the menu entry alone.
#   install_then_start.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 src=$2
root=$(mktemp -d)
source "$(dirname "$0")/../e2e/end_process.sh"
trap 'end_by_pid "${pid:-}"; rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

game="$root/my games/50% \$HOME \"q\" it's \`x\`"
data="$root/data"
HOME="$root/home" XDG_DATA_HOME="$data" cmake --install "$build" --prefix "$game" >/dev/null

for f in mogu3 cg/1.bmp cg/p.bmp cg/change.bmp dat/1.wav dat/my.dat; do
  [ -e "$game/$f" ] || fail "$f is not installed"
done
[ "$(grep -c $'\r$' "$game/dat/my.dat")" = 521 ] || fail "the fresh save is not 521 CRLF lines"
desktop="$data/applications/mogu3.desktop"
[ -f "$desktop" ] || fail "no menu entry"
# The program a menu entry starts, read back as a desktop reads its Exec
# value: string escapes first, then the quoting of one argument, then %% for %.
started_by() {
  local value unescaped="" arg="" quoted=0 i=0 c
  value=$(sed -n 's/^Exec=//p' "$1")
  while [ $i -lt ${#value} ]; do
    c=${value:i:1}
    if [ "$c" = '\' ]; then i=$((i + 1)); c=${value:i:1}; fi
    unescaped+=$c
    i=$((i + 1))
  done
  i=0
  while [ $i -lt ${#unescaped} ]; do
    c=${unescaped:i:1}
    case "$c" in
      '"') quoted=$((1 - quoted)) ;;
      '\') [ $quoted = 1 ] || fail "a backslash outside quotes"; i=$((i + 1)); arg+=${unescaped:i:1} ;;
      '%') i=$((i + 1)); [ "${unescaped:i:1}" = % ] || fail "a field code in Exec"; arg+=% ;;
      ' ') [ $quoted = 1 ] || fail "Exec splits the path at a space"; arg+=' ' ;;
      *) arg+=$c ;;
    esac
    i=$((i + 1))
  done
  [ $quoted = 0 ] || fail "an open quote in Exec"
  printf '%s' "$arg"
}
desktop-file-validate "$desktop" || fail "desktop-file-validate"
arg=$(started_by "$desktop")
[ "$arg" = "$game/mogu3" ] || fail "the menu entry starts $arg, not $game/mogu3"
for size in 32 64 128 256; do
  [ -f "$data/icons/hicolor/${size}x$size/apps/mogu3.png" ] || fail "no ${size}x$size icon"
done
for exe in '/opt/back\slash/"q"/$x/%u/mogu3' '/opt/plain/mogu3'; do
  cmake -DEXE="$exe" -DENTRY="$root/entry.desktop" -DTEMPLATE="$src/app/desktop/mogu3.desktop.in" \
    -P "$src/app/desktop/write_desktop_entry.cmake" >/dev/null
  desktop-file-validate "$root/entry.desktop" || fail "desktop-file-validate for $exe"
  arg=$(started_by "$root/entry.desktop")
  [ "$arg" = "$exe" ] || fail "the menu entry starts $arg, not $exe"
done

# A player's save survives a second install.
printf 'mine\r\n' > "$game/dat/my.dat"
HOME="$root/home" XDG_DATA_HOME="$data" cmake --install "$build" --prefix "$game" >/dev/null
[ "$(cat "$game/dat/my.dat")" = $'mine\r' ] || fail "a reinstall replaced the player's save"
rm "$game/dat/my.dat"
HOME="$root/home" XDG_DATA_HOME="$data" cmake --install "$build" --prefix "$game" >/dev/null
[ "$(grep -c $'\r$' "$game/dat/my.dat")" = 521 ] || fail "a missing save was not placed again"

# It starts from its own folder and stays up, with nothing reported.
cd "$root"
QT_QPA_PLATFORM=offscreen MOGU3_AUDIO=none "$game/mogu3" >"$root/log" 2>&1 &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || { cat "$root/log" >&2; fail "the installed game did not stay up"; }
grep -q 'mogu3:' "$root/log" && { cat "$root/log" >&2; fail "the installed game reported an error"; }
echo "ok: installed into $game and started"
