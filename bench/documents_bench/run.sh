#!/usr/bin/env bash
# The Personal tab with 5,000 and with 50,000 stored documents: the load (query, records, cells,
# first frame) and the longest turn of the event loop during it, a search keystroke in the type
# checklist, a filter apply and a type filter apply, each to the next drawn frame, and the
# resident memory with the rows listed. Each count runs in a process and keyring of its own.
# Usage: bench/documents_bench/run.sh [build dir of tidewatch, default build] [repeats, default 30]
#        [document counts, default "5000 50000"]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
repeats=${2:-30}
counts=${3:-5000 50000}
bench="$build/documents-bench"
cmake --build "$build" --target app tw_secure_storage_plugin >/dev/null
cmake -S "$here" -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_BENCH=ON -DTW_BUILD_DIR="$build" >/dev/null
cmake --build "$bench" >/dev/null
cd "$build/bin"
for count in $counts; do
    QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$source_dir/tests/support/run_test.sh" --keyring "$bench/documents_bench" "$repeats" "$count"
done
