#!/usr/bin/env bash
# Runs every test: the native core tests, then the Windows tests of both
# targets under Wine on a private display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
start=$(date +%s)
build=${BUILD:-build}
ctest --test-dir "$build/native" --output-on-failure -j "$(nproc)"
CORVELLE_DESKTOP_HOLDER=$root/$build/x64/bin/desktop_holder.exe \
WINEPREFIX=${WINEPREFIX:-$root/$build/wineprefix} scripts/test-env.sh bash -c "
  set -e
  ctest --test-dir '$build/x64' --output-on-failure -E '^tray_test$'
  ctest --test-dir '$build/x86' --output-on-failure -E '^tray_test$'
  # Last: the tray tests' virtual desktop changes the screen size every
  # program of the session sees, for as long as Wine keeps it.
  ctest --test-dir '$build/x64' --output-on-failure -R '^tray_test$'
  ctest --test-dir '$build/x86' --output-on-failure -R '^tray_test$'
"
echo "All tests passed in $(( $(date +%s) - start )) s."
