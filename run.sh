#!/usr/bin/env bash
# Sets up a fresh machine, builds the system, makes the demo database and starts the main program on it.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/build"
cd "$top/build/bin"
if [ -x ./romo2 ]; then
  exec ./romo2 "$@"
fi
echo "The system is built in build/bin. The main program romo2 does not exist yet, so nothing is started."
