#!/usr/bin/env bash
# Times, by hand, the stand-in's start-up with 5,000 (or the given count of) generated documents of
# 200 KB each, from launch to its ready line, in milliseconds; exits non-zero past the budget (15 s).
# Usage: bench/standin_startup/run.sh [build dir of tidewatch, default build] [repeats, default 3]
#        [documents, default 5000]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
source "$source_dir/bench/common.sh"
build=$(bench_build_dir "${1:-}")
repeats=${2:-3}
documents=${3:-5000}
budget_ms=15000
bench_build "$build" tidewatch-standin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
worst=0
for run in $(seq "$repeats"); do
  start=$(date +%s%N)
  "$build/bin/tidewatch-standin" --no-tls --port 0 --generate "$documents" --pdf-size 200K >"$work/out" 2>"$work/err" &
  pid=$!
  until grep -q '^STANDIN_READY' "$work/out"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      cat "$work/err" >&2
      exit 1
    fi
    sleep 0.01
  done
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "run $run: ready after $ms ms"
  (( ms > worst )) && worst=$ms
done
echo "worst: $worst ms (budget $budget_ms ms)"
(( worst <= budget_ms ))
