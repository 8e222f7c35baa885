#!/usr/bin/env bash
# The import of 5,000 documents of 200 KB from the stand-in over loopback HTTPS with
# maxAppThreads 10, against curl --parallel --parallel-max 10 fetching the same PDFs plus a bulk
# insert of the same rows into SQLite (curl once reusing connections, once with a new connection per
# request as the app makes them): the time ratios, the peak resident memory and the largest
# gap between two repaints of the overlay's counter. Runs inside a private keyring, as the tests do.
# Usage: bench/sync_import/run.sh [build dir of tidewatch, default build] [documents, default 5000]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
source "$source_dir/bench/common.sh"
build=$(bench_build_dir "${1:-}")
documents=${2:-5000}
bench_build "$build" sync_import_bench tidewatch-standin
cd "$build/bin"
TIDEWATCH_STANDIN_BIN="$build/bin/tidewatch-standin" TIDEWATCH_SOURCE_DIR="$source_dir" TIDEWATCH_PROBE_HOST=localhost QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
  "$source_dir/tests/support/run_test.sh" --keyring "$build/bin/sync_import_bench" "$documents"
