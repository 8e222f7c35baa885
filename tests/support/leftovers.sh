#!/usr/bin/env bash
# The suite's last test: no process that a test started outlives it. Each test runs with
# TIDEWATCH_TEST_ROOT naming a folder of its own, which its runner (run_test.sh) removes once the
# test has ended; a process whose environment names such a folder that is gone was left behind.
# Each is named, then ended, and the check fails. A process still dying when first seen is given a
# moment before it counts.
set -uo pipefail

left_behind() {
  local environ pid root
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" = $$ ] && continue
    root=$(tr '\0' '\n' <"$environ" 2>/dev/null | sed -n 's/^TIDEWATCH_TEST_ROOT=//p' | head -n 1)
    [ -n "$root" ] && [ ! -e "$root" ] && echo "$pid"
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
