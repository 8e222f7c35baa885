#!/usr/bin/env bash
# Measures, by hand, the time from process start to the first painted frame of the splash and the
# resident memory then, next to a bare Qt Widgets window in the same run, and prints the ratio.
# Usage: bench/startup/run.sh [build dir of tidewatch, default build] [runs, default 5]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
source "$source_dir/bench/common.sh"
build=$(bench_build_dir "${1:-}")
runs=${2:-5}
bench_build "$build" tidewatch bare_window first_frame_probe
export QT_PLUGIN_PATH="$build/bin/bench-plugins" QT_QPA_GENERIC_PLUGINS=firstframe QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

measure() {  # object name, program...
  local object=$1; shift
  TW_PROBE_OBJECT=$object timeout 30 "$@" 2>/dev/null | grep FIRST_FRAME_MS ||
    { echo "$* drew no first frame of $object" >&2; return 1; }
}

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
total_app=0; total_bare=0; rss_app=0; rss_bare=0
for i in $(seq "$runs"); do
  bare=$(measure BareWindow "$build/bin/bare_window")
  app=$(cd "$build/bin" && HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" measure splashLogo ./tidewatch)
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
