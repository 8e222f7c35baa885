#!/usr/bin/env bash
# Runs the program from a build folder in a real X11 window (Xvfb) with the accessibility bus on,
# against a stand-in started for each run, and walks its main roads through the accessibility
# bus (tools/road/road.py): register -> PIN login with its sync pass -> side menu -> hub ->
# import -> browse -> PDF. Each run starts from an empty home. A run fails when the road cannot
# be walked, or when the program ends before it is closed, by a signal, or with a sanitizer report.
#
#   tools/road/run_roads.sh [BUILD_DIR] [RUNS]        # build/ and 20 runs by default
#
# Shaking out races, from the environment:
#   ROAD_FAULTS="getDocsMetadata:delay=1500 *:delay=200"   stand-in --fault specs, space-separated
#   ROAD_CPUS=0        the program on these CPUs only (taskset -c)
#   ROAD_LOAD=4        that many busy loops beside it, on the same CPUs
#   ROAD_ROADS="register hub import pdf"                    the roads walked, in order
#   ROAD_OUT=/tmp/roads                                     where each run's logs stay
# Needs: xvfb-run, dbus-run-session, gnome-keyring-daemon, xdotool, python3-pyatspi.
set -uo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
build=$(realpath "${1:-build}")
runs=${2:-20}
out=${ROAD_OUT:-$(mktemp -d /tmp/tidewatch-roads.XXXXXX)}
roads=${ROAD_ROADS:-register hub import pdf}
mkdir -p "$out"
chmod 700 "$out"

for tool in xvfb-run dbus-run-session gnome-keyring-daemon xdotool; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing: python3-pyatspi" >&2; exit 2; }
source "$source_dir/tools/a11y/session.sh"

# One run, inside its own X server and D-Bus session; prints "passed" or why it failed.
one_run() {
  local run_dir=$1
  local home=$run_dir/home standin=$run_dir/standin
  mkdir -p "$home"
  chmod 700 "$home"
  local faults=()
  for spec in ${ROAD_FAULTS:-}; do faults+=(--fault "$spec"); done
  if ! start_standin "$build" "$standin" "$standin/out" "${faults[@]}"; then
    kill "$standin_pid" 2>/dev/null
    echo "stand-in did not start"
    return
  fi

  local load_pids=()
  for _ in $(seq "${ROAD_LOAD:-0}"); do
    if [ -n "${ROAD_CPUS:-}" ]; then taskset -c "$ROAD_CPUS" sh -c 'while :; do :; done' &
    else sh -c 'while :; do :; done' &
    fi
    load_pids+=($!)
  done

  local pin=()
  [ -n "${ROAD_CPUS:-}" ] && pin=(taskset -c "$ROAD_CPUS")
  # one_run runs in a subshell of its own: what it exports stays in this run.
  export_program_env "$home" "$run_dir/runtime" "$standin_url" "$standin/tls/ca.pem"
  ASAN_OPTIONS="log_path=$run_dir/asan:detect_leaks=0" UBSAN_OPTIONS="log_path=$run_dir/ubsan:print_stacktrace=1" \
  ROAD_CODE_FILE=$standin/code.txt ROAD_RUN_DIR=$run_dir PROGRAM="${pin[*]} $build/bin/tidewatch" ROADS="$roads" \
  ROAD_PY=$source_dir/tools/road/road.py ROAD_SESSION_SH=$a11y_session_sh \
    timeout 600 "${a11y_session[@]}" bash -c '
      source "$ROAD_SESSION_SH"
      start_keyring /dev/null
      # A crash leaves its core in the run folder, for the backtrace below.
      ulimit -c unlimited
      (cd "$ROAD_RUN_DIR" && exec $PROGRAM >"$ROAD_RUN_DIR/console.txt" 2>&1) &
      program=$!
      /usr/bin/python3 "$ROAD_PY" $ROADS >"$ROAD_RUN_DIR/road.txt" 2>&1
      walked=$?
      # The program must still be there after the road, and end when asked.
      sleep 2
      if kill -0 $program 2>/dev/null; then
        kill -TERM $program
        wait $program
        echo "walked=$walked ended=$? alive=1" >"$ROAD_RUN_DIR/status"
      else
        wait $program
        echo "walked=$walked ended=$? alive=0" >"$ROAD_RUN_DIR/status"
      fi
      kill $keyring_pid 2>/dev/null
    ' >"$run_dir/session.txt" 2>&1
  for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null; done
  kill "$standin_pid" 2>/dev/null
  wait "$standin_pid" 2>/dev/null

  local core
  for core in "$run_dir"/core*; do
    [ -f "$core" ] || continue
    gdb -batch -ex "thread apply all bt" -ex "info sharedlibrary" "$build/bin/tidewatch" "$core" \
      >"$run_dir/backtrace.txt" 2>&1
    rm -f "$core"
  done

  local status walked ended alive
  status=$(cat "$run_dir/status" 2>/dev/null)
  walked=$(sed -n 's/.*walked=\([0-9]*\).*/\1/p' <<<"$status")
  ended=$(sed -n 's/.*ended=\([0-9]*\).*/\1/p' <<<"$status")
  alive=$(sed -n 's/.*alive=\([0-9]*\).*/\1/p' <<<"$status")
  if ls "$run_dir"/asan.* "$run_dir"/ubsan.* >/dev/null 2>&1; then echo "sanitizer report"
  elif [ -z "$status" ]; then echo "timed out"
  elif [ "$alive" = 0 ]; then echo "program ended during the road (status $ended)"
  elif [ "$walked" != 0 ]; then echo "road not walked: $(grep FAILED "$run_dir/road.txt" | tail -1)"
  elif [ "$ended" != 0 ] && [ "$ended" != 143 ]; then echo "program ended with status $ended when closed"
  else echo passed
  fi
}

passed=0
for run in $(seq "$runs"); do
  run_dir=$out/run$run
  mkdir -p "$run_dir"
  verdict=$(one_run "$run_dir")
  echo "run $run: $verdict (logs in $run_dir)"
  [ "$verdict" = passed ] && passed=$((passed + 1))
done
echo "$passed of $runs runs passed"
[ "$passed" = "$runs" ]
