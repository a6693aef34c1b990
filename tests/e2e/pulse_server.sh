# Sourced by the end-to-end scripts and the benchmarks: a private PulseAudio
# server with one null sink ("null", its monitor "null.monitor"), in runtime
# and home folders of its own, so that it never meets a player's server or
# another run's. Clients find it through PULSE_SERVER, which this exports.
#
#   start_pulse           starts it (again, after stop_pulse) and waits for it;
#                         pulse_sink_args, if set, go to module-null-sink
#   stop_pulse            ends it by its process id and waits until it is gone
#   pulse_pid             its process id while it runs
#   pactl_private ARGS    pactl against it
#
# PulseAudio warns when it runs as root outside system mode; it works all the
# same, which is how CI runs it.
source "$(dirname "${BASH_SOURCE[0]}")/end_process.sh"
pulse_dir=$(mktemp -d)
mkdir -p "$pulse_dir/runtime" "$pulse_dir/home"
chmod 700 "$pulse_dir/runtime"
export PULSE_SERVER="unix:$pulse_dir/runtime/pulse/native"
pulse_pid=

start_pulse() {
  XDG_RUNTIME_DIR="$pulse_dir/runtime" HOME="$pulse_dir/home" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false --disallow-exit \
      --use-pid-file=no --log-target=stderr \
      -L "module-null-sink ${pulse_sink_args:-}" -L module-native-protocol-unix \
      >>"$pulse_dir/log" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 100); do
    pactl_private info >/dev/null 2>&1 && return 0
    kill -0 "$pulse_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: the private PulseAudio server did not start" >&2
  cat "$pulse_dir/log" >&2
  return 1
}

stop_pulse() {
  end_by_pid "$pulse_pid"
  pulse_pid=
  rm -f "$pulse_dir/runtime/pulse/native"
}

pactl_private() { HOME="$pulse_dir/home" pactl "$@"; }
