#!/usr/bin/env bash
# Sets up a fresh machine, builds the system and runs every test.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
# Every test is built, also after a build of the programs alone.
ROMO_SKIP_DIRS= "$top/scripts/build"
export QT_QPA_PLATFORM=offscreen
cd "$top/build"
exec dbus-run-session -- ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
