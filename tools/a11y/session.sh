# The session set-up of the real-window drivers (scripts/a11y-smoke, tools/road/run_roads.sh),
# sourced by them: a stand-in backend with a throw-away CA, the program's settings for an X11
# window on the accessibility bus, and, inside the session, a keyring of its own.

a11y_source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
a11y_session_sh=$a11y_source_dir/tools/a11y/session.sh

# An X server and a D-Bus session of their own, to run a command in.
a11y_session=(xvfb-run -a -s '-screen 0 1600x1000x24' dbus-run-session --)

# start_standin BUILD_DIR DIR LOG [STANDIN_ARGS...]: the stand-in from BUILD_DIR, with its CA and
# one-time code file in DIR (0700) and its output in LOG (for the user's eyes only: it shows the
# codes). Sets standin_pid and standin_url; answers 1 when it did not start.
start_standin() {
  local build=$1 dir=$2 log=$3
  shift 3
  mkdir -p "$dir"
  chmod 700 "$dir"
  bash "$a11y_source_dir/tools/standin/make_test_ca.sh" "$dir/tls" >/dev/null
  (umask 077; exec "$build/bin/tidewatch-standin" --port 0 --cert "$dir/tls/server.pem" --key "$dir/tls/server.key" \
    --code-file "$dir/code.txt" "$@" >"$log" 2>&1) &
  standin_pid=$!
  for _ in $(seq 100); do
    grep -q '^STANDIN_READY' "$log" 2>/dev/null && break
    kill -0 "$standin_pid" 2>/dev/null || break
    sleep 0.1
  done
  standin_url=$(sed -n 's/^STANDIN_READY port=[0-9]* url=//p' "$log")
  [ -n "$standin_url" ]
}

# export_program_env HOME RUNTIME_DIR URL CA_FILE: the program's home and runtime folder (0700),
# pointed at the stand-in, in an X11 window with the accessibility bus on.
export_program_env() {
  export HOME=$1 XDG_RUNTIME_DIR=$2
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  export TIDEWATCH_BASE_URL=$3 TIDEWATCH_CA_FILE=$4 TIDEWATCH_PROBE_HOST=localhost
  export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# start_keyring LOG, inside the session: an unlocked keyring of its own; sets keyring_pid once
# the secret service answers on the bus (or after ten seconds).
start_keyring() {
  printf x | gnome-keyring-daemon --foreground --unlock --components=secrets >"$1" 2>&1 &
  keyring_pid=$!
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true" && break
    sleep 0.1
  done
}
