#!/usr/bin/env bash
# Installs the package into this machine with apt, as a player would, and
# starts the installed game as a player with a home of their own; a reinstall
# keeps their save. Changes the machine, so it runs only as root and only with
# MOGU_TEST_SYSTEM_INSTALL=1; a package that was not installed before is
# removed again at the end.
#   system_install.sh DEB_DIR
set -euo pipefail
if [ "${MOGU_TEST_SYSTEM_INSTALL:-0}" != 1 ]; then
  echo "skipped: set MOGU_TEST_SYSTEM_INSTALL=1 (as root) to install the package into this machine"
  exit 77
fi
[ "$(id -u)" = 0 ] || { echo "FAIL: MOGU_TEST_SYSTEM_INSTALL=1 needs root" >&2; exit 1; }
deb=$(readlink -f "$(ls "$1"/mogu3_*.deb)")
home=$(mktemp -d)
was_installed=0
dpkg-query -W -f='${Status}' mogu3 2>/dev/null | grep -q 'install ok installed' && was_installed=1
source "$(dirname "$0")/../e2e/end_process.sh"
cleanup() {
  end_by_pid "${game_pid:-}"
  rm -rf "$home"
  [ "$was_installed" = 1 ] || DEBIAN_FRONTEND=noninteractive apt-get remove -y -q -o DPkg::Lock::Timeout=300 mogu3 >/dev/null 2>&1 || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; cat "$home/log" >&2 2>/dev/null || true; exit 1; }
export DEBIAN_FRONTEND=noninteractive

apt-get install -y -q -o DPkg::Lock::Timeout=300 "$deb" > "$home/apt.log" 2>&1 || { cat "$home/apt.log" >&2; fail "apt-get install"; }
for f in /usr/games/mogu3 /usr/share/applications/mogu3.desktop /usr/share/games/mogu3/cg/1.bmp; do
  [ -e "$f" ] || fail "$f is not installed"
done
desktop-file-validate /usr/share/applications/mogu3.desktop || fail "the installed menu entry"

# Started the way the menu entry starts it, by a player whose XDG_DATA_HOME is unset.
run() {
  (cd / && env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen MOGU3_AUDIO=none \
     /usr/games/mogu3 >"$home/log" 2>&1) &
  game_pid=$!
  sleep 3
  kill -0 "$game_pid" 2>/dev/null || fail "the installed game did not stay up"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  grep -q 'mogu3:' "$home/log" && fail "the installed game reported an error"
  return 0
}
run
save="$home/.local/share/mogu3/my.dat"
[ "$(grep -c $'\r$' "$save")" = 521 ] || fail "no fresh save at $save"

printf '\r\n7\r\n0\r\n0\r\n9999\r\n' > "$save"
apt-get install -y -q -o DPkg::Lock::Timeout=300 --reinstall "$deb" > "$home/apt.log" 2>&1 || { cat "$home/apt.log" >&2; fail "reinstall"; }
run
[ "$(sed -n 2p "$save" | tr -d '\r')" = 7 ] || fail "the player's save changed"
echo "ok: installed with apt, started for a player, the save kept across a reinstall"
