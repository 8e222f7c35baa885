#!/usr/bin/env bash
# Runs one test program with its own HOME and XDG folders, headless. With --keyring it runs
# inside a private D-Bus session (session_bus.conf: nothing started on demand) that has an
# unlocked keyring of its own, whose password is in TIDEWATCH_TEST_KEYRING_PASSWORD for a test
# that starts the keyring again. With --unprivileged, run as root, it runs as nobody: the program
# takes other paths as root, and what a user's run does would go untested where CI runs as root.
#
# Whatever the test starts (a stand-in, a D-Bus session, a keyring, a child of the program) ends
# with it, however it ends: an abort, a crash, or ctest stopping it at its time-out. A leftover
# would hold ctest's output pipe open, and ctest would wait for it with no test running. So the
# test runs in a process group of its own, ended whole when the test has ended or this script is
# stopped, and a watcher ends it when this script is killed outright.
set -uo pipefail

keyring=0
unprivileged=0
while :; do
  case "${1:-}" in
    --keyring) keyring=1 ;;
    --unprivileged) unprivileged=1 ;;
    *) break ;;
  esac
  shift
done

root=$(mktemp -d "${TMPDIR:-/tmp}/tidewatch-test.XXXXXX")
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
       XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export TIDEWATCH_TEST_ROOT="$root"
export TIDEWATCH_TEST_KEYRING_PASSWORD=tidewatch-test-keyring
as_user=()
if [ "$unprivileged" = 1 ] && [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  # A checkout that only root can reach (under /root, say): the program with the libraries and data
  # beside it, and the scripts the tests run, are copied into the test's own folder.
  if ! "${as_user[@]}" test -x "$1" ||
     ! "${as_user[@]}" test -r "${TIDEWATCH_SOURCE_DIR:-/nonexistent}/tools/standin/make_test_ca.sh"; then
    program_dir=$(dirname "$1")
    mkdir -p "$root/program" "$root/source/tools"
    cp -a "$1" "$root/program/"
    for beside in lib data; do
      if [ -d "$program_dir/$beside" ]; then cp -a "$program_dir/$beside" "$root/program/"; fi
    done
    if [ -n "${TIDEWATCH_SOURCE_DIR:-}" ]; then cp -a "$TIDEWATCH_SOURCE_DIR/tools/standin" "$root/source/tools/"; fi
    export TIDEWATCH_SOURCE_DIR="$root/source"
    set -- "$root/program/$(basename "$1")" "${@:2}"
  fi
  chown -R nobody:nogroup "$root"
fi

# Each background job gets a process group of its own, led by the job's first process.
set -m
if [ "$keyring" = 0 ]; then
  # No session bus: a D-Bus client with none named would start one of its own on the X display
  # (autolaunch), which leaves the test's process group and outlives it. A bus that is not there is
  # named instead, and the client gives up.
  DBUS_SESSION_BUS_ADDRESS="unix:path=$root/no-session-bus" "${as_user[@]}" "$@" &
else
  # shellcheck disable=SC2016
  "${as_user[@]}" dbus-run-session --config-file="$(dirname "$0")/session_bus.conf" -- bash -c '
    printf "%s" "$TIDEWATCH_TEST_KEYRING_PASSWORD" | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
    keyring_pid=$!
    for _ in $(seq 100); do
      if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
           org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; then
        break
      fi
      sleep 0.05
    done
    "$@"
    status=$?
    kill "$keyring_pid" 2>/dev/null
    wait "$keyring_pid" 2>/dev/null
    exit $status
  ' run_test "$@" 2> >(grep -v "Failed to set fd limit" >&2) &
fi
group=$!

# The watcher holds none of ctest's pipes, so it never keeps ctest waiting itself, and is nobody's
# child: ctest, at a time-out, kills this script's whole tree at once, the watcher apart, which then
# removes the test's folder.
(
  exec </dev/null >/dev/null 2>&1
  (
    while kill -0 $$ 2>/dev/null; do sleep 0.5; done
    kill -KILL -- "-$group"
    rm -rf "$root"
  ) &
)
# The test's group is made: no report of the jobs' ends.
set +m

end() {
  kill -KILL -- "-$group" 2>/dev/null
  rm -rf "$root"
}
trap end EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

wait "$group"
exit $?
