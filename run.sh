#!/usr/bin/env bash
# Sets up a fresh machine, builds the system, makes the demo database, runs a demo batch file and starts the
# main program on it.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/build"

# From the top folder, as the README shows it: the batch file's relative CsvName is taken from the current
# folder, so the CSV file goes to build/sales_ct.csv.
cd "$top"
echo "Batch run: build/bin/romo2 demo/batch/sales_ct.ini"
if build/bin/romo2 demo/batch/sales_ct.ini; then
  echo "The CSV file is in $top/build/sales_ct.csv (code page 932, CR LF)."
else
  echo "The batch run failed (exit code $?); its log is $top/build/bin/romo2.log."
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/romo2 "$@"
fi
echo "No display is available, so the interactive program is not started."
echo "On a desktop session start it with: $top/build/bin/romo2"
