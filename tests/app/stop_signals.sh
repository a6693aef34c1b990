#!/usr/bin/env bash
# The built game told to end by a signal, as `kill`, a service manager or a
# terminal do: it saves the record as a close does, shows no farewell and
# exits 0; a save that fails keeps the old file, says why on stderr and exits
# non-zero. Run on Qt's offscreen platform without sound, in copies of the
# program's folder.
#   stop_signals.sh RUNTIME_DIR
set -euo pipefail
runtime=$1
root=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  chmod -R u+w "$root"
  rm -rf "$root"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  [ -f "$dir/err" ] && sed 's/^/  stderr: /' "$dir/err" >&2
  failures=$((failures + 1))
}

# A save the game reads and writes back in its own form: "+0012" is saved as
# 12 and "5 word" as 5, so a rewritten file shows that the game saved it.
prepared=$'kept\r\n+0012\r\n5 word\r\n'
table=$(for _ in $(seq 513); do printf '0\r\n'; done; printf x)
table=${table%x}
written=$'kept\r\n12\r\n5\r\n0\r\n0\r\n\r\n\r\n\r\n'$table
fresh=$'\r\n0\r\n0\r\n0\r\n0\r\n\r\n\r\n\r\n'$table

new_folder() {
  dir=$root/$1
  mkdir -p "$dir"
  cp -r "$runtime/mogu3" "$runtime/cg" "$runtime/dat" "$dir/"
  rm -f "$dir/dat/my.dat"
}

# Starts the game in $dir with SIGINT at its default: a shell starts
# background jobs with it ignored, which the game respects. Extra arguments
# go to env before the program.
start() {
  (trap - EXIT && cd "$dir" && exec env --default-signal=INT "$@" QT_QPA_PLATFORM=offscreen MOGU3_AUDIO=none ./mogu3 >out 2>err) &
  pid=$!
  pids+=("$pid")
}

# Whether signal number $2 is in the mask named $1 of /proc/PID/status, once
# PID is the game: before its exec the shell that starts it has masks of its
# own.
in_mask() {
  local mask
  [ "$(readlink "/proc/$pid/exe")" = "$dir/mogu3" ] || return 1
  mask=$(awk -v k="$1:" '$1 == k {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (( (16#$mask >> ($2 - 1)) & 1 ))
}

# Bounded waits, only so that a broken game cannot hang the run.
wait_until() {
  for _ in $(seq 600); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
ended_within_a_minute() {
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
finish() {
  if ! ended_within_a_minute; then
    fail "$1: the game did not end"
    kill -KILL "$pid"
  fi
  rc=0
  wait "$pid" || rc=$?
}

saved() { [ "$(cat "$dir/dat/my.dat"; printf x)" = "$1x" ]; }
reported() { grep -q '^mogu3: ' "$dir/err"; }
only_save_in_dat() {
  [ "$(cd "$dir/dat" && ls -A | grep -v '\.wav$')" = my.dat ]
}

# Each signal that asks a program to end, with nothing on screen but the window.
for sig in TERM INT HUP; do
  new_folder "$sig"
  printf '%s' "$prepared" > "$dir/dat/my.dat"
  start
  num=$(kill -l "$sig")
  wait_until in_mask SigCgt "$num" || fail "SIG$sig: the game does not handle it"
  kill "-$sig" "$pid"
  finish "SIG$sig"
  [ "$rc" = 0 ] || fail "SIG$sig: exit code $rc"
  saved "$written" || fail "SIG$sig: the record was not saved as a close saves it"
  only_save_in_dat || fail "SIG$sig: files left in dat/: $(ls -A "$dir/dat")"
  ! reported || fail "SIG$sig: something was reported"
done

# A save that cannot be written: the old file stays whole and the game says
# why, and ends all the same, with a code that tells it failed.
new_folder read-only
printf '%s' "$prepared" > "$dir/dat/my.dat"
chmod 0444 "$dir/dat/my.dat"
start
wait_until in_mask SigCgt 15 || fail "read-only: the game does not handle SIGTERM"
kill -TERM "$pid"
finish read-only
[ "$rc" != 0 ] || fail "read-only: a failed save exited 0"
saved "$prepared" || fail "read-only: the old save was changed"
grep -qx 'mogu3: ﾌｧｲﾙへのｱｸｾｽが拒否されました.' "$dir/err" || fail "read-only: stderr does not say why"
only_save_in_dat || fail "read-only: files left in dat/: $(ls -A "$dir/dat")"

# SIGTERM while a message box waits for an answer nobody gives: the missing
# save's report, shown before the window. The box goes, the game ends and
# saves what a close saves then: the start values.
new_folder box-open
start
wait_until grep -q 'ﾌｧｲﾙが見つかりません' "$dir/err" || fail "box-open: no report of the missing save"
kill -TERM "$pid"
finish box-open
[ "$rc" = 0 ] || fail "box-open: exit code $rc"
saved "$fresh" || fail "box-open: the start values were not saved"

# Started with SIGHUP ignored, as nohup does: the game leaves it ignored and
# goes on when its terminal goes away.
new_folder nohup
printf '%s' "$prepared" > "$dir/dat/my.dat"
start --ignore-signal=HUP
wait_until in_mask SigCgt 15 || fail "nohup: the game does not handle SIGTERM"
in_mask SigIgn 1 || fail "nohup: SIGHUP is no longer ignored"
kill -TERM "$pid"
finish nohup
[ "$rc" = 0 ] || fail "nohup: exit code $rc"

[ "$failures" = 0 ] || exit 1
echo "ok: SIGTERM, SIGINT and SIGHUP end the game with its record saved"
