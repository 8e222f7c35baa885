#!/usr/bin/env bash
# The suite's last test: no process that a test started outlives it. Each test runs with
# TIDEWATCH_TEST_ROOT naming a folder of its own, which its runner (run_test.sh) removes once the
# test has ended; a process whose environment names such a folder that is gone was left behind.
# Each is named, then ended, and the check fails. A process still dying when first seen is given a
# moment before it counts.
set -uo pipefail

left_behind() {
  local entry pid root
  # One grep over every process's environment: a process a line.
  grep -a -z -H -m 1 '^TIDEWATCH_TEST_ROOT=' /proc/[0-9]*/environ 2>/dev/null |
    while IFS= read -r -d '' entry; do
      pid=${entry#/proc/}
      pid=${pid%%/*}
      root=${entry#*:TIDEWATCH_TEST_ROOT=}
      [ "$pid" != $$ ] && [ -n "$root" ] && [ ! -e "$root" ] && echo "$pid"
    done
}

suspects=$(left_behind)
[ -z "$suspects" ] && exit 0
sleep 2
found=0
for pid in $(left_behind); do
  case " $(echo $suspects) " in *" $pid "*) ;; *) continue ;; esac
  echo "left running by a test: pid $pid: $(tr '\0' ' ' </proc/"$pid"/cmdline 2>/dev/null)" >&2
  kill -KILL "$pid" 2>/dev/null
  found=1
done
exit "$found"
