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
source "$source_dir/bench/common.sh"
build=$(bench_build_dir "${1:-}")
repeats=${2:-30}
counts=${3:-5000 50000}
bench_build "$build" documents_bench
cd "$build/bin"
for count in $counts; do
    QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$source_dir/tests/support/run_test.sh" --keyring "$build/bin/documents_bench" "$repeats" "$count"
done
