# Sourced by the end-to-end scripts and the benchmarks: ends a process the
# script started itself, by its id: SIGTERM, then SIGKILL if it is still there
# after five seconds, and waits for it so that nothing is left behind.
#   end_by_pid PID    (an empty PID does nothing)
end_by_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
