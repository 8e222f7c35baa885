#!/usr/bin/env bash
# Times, by hand, the stand-in's start-up with 5,000 generated documents of 200 KB each, from
# launch to its ready line, in milliseconds; exits non-zero past the budget (15 s).
# Usage: bench/standin_startup/run.sh [build dir of tidewatch, default build] [repeats, default 3]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
repeats=${2:-3}
budget_ms=15000
cmake --build "$build" --target tidewatch-standin >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
worst=0
for run in $(seq "$repeats"); do
  start=$(date +%s%N)
  "$build/bin/tidewatch-standin" --no-tls --port 0 --generate 5000 --pdf-size 200K >"$work/out" 2>"$work/err" &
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
