#!/usr/bin/env bash
# The PDF viewer on generated PDFs of 1, 50, 500 and 2,000 pages: the time from opening the page to its
# first drawn page, the time to scroll to the last page, and the peak of resident memory over the
# memory before the viewer opened. Each size runs in a process of its own, so that each peak is
# its own. Usage: bench/pdf_viewer/run.sh [build dir of tidewatch, default build] [page counts...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
source "$source_dir/bench/common.sh"
build=$(bench_build_dir "${1:-}")
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1 50 500 2000)
bench_build "$build" pdf_viewer_bench
cd "$build/bin"
for pages in "${counts[@]}"; do
  QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$source_dir/tests/support/run_test.sh" "$build/bin/pdf_viewer_bench" "$pages"
done
