#!/usr/bin/env bash
# Times, by hand, a search keystroke and a filter on the kit's long document list of 5,000 rows:
# the rule, the model reset and one repaint of the visible rows, in milliseconds per redraw.
# Usage: bench/kit_list_bench/run.sh [build dir of tidewatch, default build] [repeats, default 50]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
source "$source_dir/bench/common.sh"
build=$(bench_build_dir "${1:-}")
repeats=${2:-50}
bench_build "$build" kit_list_bench
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$build/bin"
HOME="$home" XDG_CONFIG_HOME="$home/config" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/bin/kit_list_bench" "$repeats"
