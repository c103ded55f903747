#!/usr/bin/env bash
# Sets up a fresh machine, builds the system and runs every test.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
# Every test is built, also after a build of the programs alone.
ROMO_SKIP_DIRS= "$top/scripts/build"
export QT_QPA_PLATFORM=offscreen
cd "$top/build"
status=0
dbus-run-session -- ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@" || status=$?
# ctest lists a skipped test without its reason (the tests of two users skip unless run as root): each reason,
# from ctest's log of the run.
awk '
  /: Skipped$/ { skipping = 1; reason = ""; next }
  skipping && /^\[  SKIPPED \] / { if (!shown++) print "Why tests were skipped:"; print "  " $4 ": " reason; skipping = 0; next }
  skipping { reason = reason (reason == "" ? "" : " ") $0 }
' Testing/Temporary/LastTest.log
exit "$status"
