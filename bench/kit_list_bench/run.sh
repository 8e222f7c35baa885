#!/usr/bin/env bash
# Times, by hand, a search keystroke and a filter on the kit's long document list of 5,000 rows:
# the rule, the model reset and one repaint of the visible rows, in milliseconds per redraw.
# Usage: bench/kit_list_bench/run.sh [build dir of tidewatch, default build] [repeats, default 50]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
repeats=${2:-50}
bench="$build/kit-list-bench"
cmake --build "$build" --target app >/dev/null
cmake -S "$here" -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_BENCH=ON -DTW_BUILD_DIR="$build" >/dev/null
cmake --build "$bench" >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$build/bin"
HOME="$home" XDG_CONFIG_HOME="$home/config" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$bench/kit_list_bench" "$repeats"
