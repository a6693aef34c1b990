# Sourced by the end-to-end scripts: a copy of the built game in a work folder
# (the game writes its save beside itself), with a save holding the clear count
# $1, and a private X server on a free display.
#   source xvfb_session.sh BIN_DIR CLEAR_COUNT
set -euo pipefail
bin_dir=$1
work=$(mktemp -d)
shots=${SHOTS:-$work}
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ "${KEEP_WORK:-0}" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; cat "$work/log" >&2 2>/dev/null || true; exit 1; }
geometry() { xdotool getwindowgeometry "$1" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}'; }

cp -r "$bin_dir/mogu3" "$bin_dir/cg" "$bin_dir/dat" "$work/"
printf '\r\n%s\r\n0\r\n0\r\n9999\r\n\r\n\r\n\r\n' "$2" > "$work/dat/my.dat"
for _ in $(seq 513); do printf '0\r\n'; done >> "$work/dat/my.dat"

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || fail "Xvfb did not start"
export DISPLAY=":$display"
unset QT_QPA_PLATFORM

# Waits for the game's window and sets x, y to its client area's corner.
wait_for_window() {
  local win
  win=$(timeout 20 xdotool search --sync --onlyvisible --name '^もぐもぐ ３ｒｄＭｉｘ！！！$' | head -1) ||
    fail "the window did not appear"
  read -r x y < <(geometry "$win")
  sleep 0.3
}
