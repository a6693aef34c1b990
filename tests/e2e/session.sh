# Sourced by the end-to-end scripts: a copy of the built game in a work folder
# (the game writes its save beside itself) with a save holding the clear count
# CLEAR_COUNT, and private display servers started on request. Every process a
# script starts is ended by its id when the script ends, however it ends.
#   source session.sh BIN_DIR CLEAR_COUNT
set -euo pipefail
bin_dir=$1
work=$(mktemp -d)
shots=${SHOTS:-$work}
# Servers in the order they were started; the game first, then these backwards.
servers=()

source "$(dirname "${BASH_SOURCE[0]}")/end_process.sh"
cleanup() {
  [ -n "${game_pid:-}" ] && end_by_pid "$game_pid"
  local i
  for ((i = ${#servers[@]} - 1; i >= 0; i--)); do end_by_pid "${servers[i]}"; done
  [ "${KEEP_WORK:-0}" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  cat "$work/log" >&2 2>/dev/null || true
  exit 1
}
geometry() { xdotool getwindowgeometry "$1" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}'; }
size() { xdotool getwindowgeometry "$1" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}'; }

cp -r "$bin_dir/mogu3" "$bin_dir/cg" "$bin_dir/dat" "$work/"
printf '\r\n%s\r\n0\r\n0\r\n9999\r\n\r\n\r\n\r\n' "$2" > "$work/dat/my.dat"
for _ in $(seq 513); do printf '0\r\n'; done >> "$work/dat/my.dat"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY

# A private X server on a free display, of the size given (default 800x600).
start_xvfb() {
  local fd display
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "${1:-800x600}x24" -nolisten tcp >/dev/null 2>&1 &
  servers+=($!)
  read -r -t 10 display <&"$fd" || fail "Xvfb did not start"
  exec {fd}<&-
  export DISPLAY=":$display"
}

# Waits for the game's window under X and sets x, y to its client area's corner.
wait_for_window() {
  local win
  win=$(timeout 20 xdotool search --sync --onlyvisible --name '^もぐもぐ ３ｒｄＭｉｘ！！！$' | head -1) ||
    fail "the window did not appear"
  read -r x y < <(geometry "$win")
  sleep 0.3
}

# A private Weston compositor on a plain desktop with no panel, so that the
# game's window is the only thing on it; its own runtime folder and socket.
# Exits with 77 (skipped) only where Weston is not there or cannot load the
# backend at all.
#   start_weston BACKEND.so [WESTON OPTIONS]
start_weston() {
  command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
  XDG_RUNTIME_DIR=$(mktemp -d "$work/xdg.XXXX")
  chmod 0700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  export WAYLAND_DISPLAY=mogu3-e2e-$$
  printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xff204060\npanel-position=none\n' > "$work/weston.ini"
  local backend=$1
  shift
  weston --config="$work/weston.ini" --backend="$backend" --socket="$WAYLAND_DISPLAY" --use-pixman "$@" \
    >"$work/weston.log" 2>&1 &
  local pid=$!
  servers+=("$pid")
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if grep -q "Failed to load module" "$work/weston.log"; then
    echo "SKIP: weston cannot load $backend:"
    grep "Failed to load module" "$work/weston.log"
    exit 77
  fi
  cat "$work/weston.log" >&2
  fail "weston did not start"
}

# Runs the built game as a Wayland client of that compositor, with no sound
# device: stdout and stderr go to $work/log. In the sanitizer build, the
# leaks that Qt's Wayland platform keeps are told apart by their full stacks:
# the quick unwinding stops inside the libraries, short of the names that
# tests/lsan.supp gives.
start_game_on_wayland() {
  local lsan=${LSAN_OPTIONS:+$LSAN_OPTIONS:}fast_unwind_on_malloc=0
  (unset DISPLAY; LSAN_OPTIONS=$lsan QT_QPA_PLATFORM=wayland MOGU3_AUDIO=none exec "$work/mogu3" "$@") \
    >"$work/log" 2>&1 &
  game_pid=$!
}

# Weston's own screenshot of its whole output (needs weston --debug)
#   weston_shot OUT.png
weston_shot() {
  local dir
  dir=$(mktemp -d "$work/shot.XXXX")
  if ! (cd "$dir" && timeout 10 weston-screenshooter >"$dir.log" 2>&1 && mv "$dir"/*.png "$1"); then
    echo "weston-screenshooter failed: $(cat "$dir.log")" >&2
    return 1
  fi
  rm -rf "$dir" "$dir.log"
}

# Retries a check until it passes, for at most about SECONDS; the last try's
# output is kept in $work/last for the failure report.
#   retry SECONDS COMMAND...
retry() {
  local end=$((SECONDS + $1))
  shift
  while ! "$@" >"$work/last" 2>&1; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.3
  done
}
