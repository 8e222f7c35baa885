#!/usr/bin/env bash
# Measures, by hand, the time from process start to the first painted frame of the splash and the
# resident memory then, next to a bare Qt Widgets window in the same run, and prints the ratio.
# Usage: bench/startup/run.sh [build dir of tidewatch, default build] [runs, default 5]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
runs=${2:-5}
bench="$build/startup-bench"
cmake -S "$here" -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$bench" >/dev/null
export QT_PLUGIN_PATH="$bench/plugins" QT_QPA_GENERIC_PLUGINS=firstframe QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

measure() {  # object name, program...
  local object=$1; shift
  TW_PROBE_OBJECT=$object timeout 30 "$@" 2>/dev/null | grep FIRST_FRAME_MS || echo "FIRST_FRAME_MS nan RSS_KB nan"
}

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
total_app=0; total_bare=0; rss_app=0; rss_bare=0
for i in $(seq "$runs"); do
  bare=$(measure BareWindow "$bench/bare_window")
  app=$(cd "$build/bin" && HOME="$home" XDG_CONFIG_HOME="$home/config" measure splashLogo ./tidewatch)
  echo "run $i: bare ${bare#FIRST_FRAME_MS } | tidewatch ${app#FIRST_FRAME_MS }"
  total_bare=$(echo "$total_bare + $(echo "$bare" | awk '{print $2}')" | bc -l)
  total_app=$(echo "$total_app + $(echo "$app" | awk '{print $2}')" | bc -l)
  rss_bare=$(echo "$rss_bare + $(echo "$bare" | awk '{print $4}')" | bc -l)
  rss_app=$(echo "$rss_app + $(echo "$app" | awk '{print $4}')" | bc -l)
done
printf 'mean first frame: bare %.1f ms, tidewatch %.1f ms, ratio %.2f (aim: 1.5 or less)\n' \
  "$(echo "$total_bare / $runs" | bc -l)" "$(echo "$total_app / $runs" | bc -l)" "$(echo "$total_app / $total_bare" | bc -l)"
printf 'mean resident memory: bare %.1f MB, tidewatch %.1f MB (aim: 45 MB or less)\n' \
  "$(echo "$rss_bare / $runs / 1024" | bc -l)" "$(echo "$rss_app / $runs / 1024" | bc -l)"
