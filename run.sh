#!/usr/bin/env bash
# Sets up a fresh machine, builds the system, makes the demo database, runs a demo batch file and starts the
# main program on it.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/build"
cd "$top/build/bin"

# The demo batch file writes its CSV file to ../csv, seen from build/bin.
mkdir -p "$top/build/csv"
echo "Batch run: romo2 demo/batch/sales_ct.ini"
if ./romo2 "$top/demo/batch/sales_ct.ini"; then
  echo "The CSV file is in $top/build/csv/sales_ct.csv (code page 932, CR LF)."
else
  echo "The batch run failed (exit code $?); its log is $top/build/bin/romo2.log."
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./romo2 "$@"
fi
echo "No display is available, so the interactive program is not started."
echo "On a desktop session start it with: $top/build/bin/romo2"
