#!/usr/bin/env bash
# Runs every test: the native core tests, then the Windows tests of both
# targets under Wine on a private display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
start=$(date +%s)
build=${BUILD:-build}
# The layout test's sessions leave their window trees here for each other:
# a change of DPI in one session against a start in another.
export CORVELLE_DPI_TREES=$root/$build/dpi_trees
rm -rf "$CORVELLE_DPI_TREES"
mkdir -p "$CORVELLE_DPI_TREES"
ctest --test-dir "$build/native" --output-on-failure -j "$(nproc)"
CORVELLE_DESKTOP_HOLDER=$root/$build/x64/bin/desktop_holder.exe \
WINEPREFIX=${WINEPREFIX:-$root/$build/wineprefix} scripts/test-env.sh bash -c "
  set -e
  # The soak (label soak) runs in make soak only.
  ctest --test-dir '$build/x64' --output-on-failure -E '^tray_test$' -LE '^soak$'
  ctest --test-dir '$build/x86' --output-on-failure -E '^tray_test$' -LE '^soak$'
  # Last: the tray tests' virtual desktop changes the screen size every
  # program of the session sees, for as long as Wine keeps it.
  ctest --test-dir '$build/x64' --output-on-failure -R '^tray_test$'
  ctest --test-dir '$build/x86' --output-on-failure -R '^tray_test$'
"
# The layout at 120, 144, 168 and 192 DPI (125 to 200 %), each in a session
# of its own: Wine reads the DPI when its server starts, and every later
# program would see it.
for dpi in 120 144 168 192; do
  for dir in "$build/x64" "$build/x86"; do
    WINEPREFIX=${WINEPREFIX:-$root/$build/wineprefix} scripts/test-env.sh bash -c "
      set -e
      set_dpi() { wine reg add 'HKCU\\Control Panel\\Desktop' /v LogPixels /t REG_DWORD /d \$1 /f >/dev/null 2>&1; wineserver -k; wineserver -w; }
      trap 'set_dpi 96' EXIT
      set_dpi $dpi
      CORVELLE_EXPECT_DPI=$dpi ctest --test-dir '$dir' --output-on-failure -R '^dpi_layout_test$'
      # Of the capture mode's cases, the one whose figures follow the DPI.
      GTEST_FILTER='*AtThisDpi' ctest --test-dir '$dir' --output-on-failure -R '^capture_mode_test$'
      # Where a place stored at 96 DPI opens the larger window.
      CORVELLE_EXPECT_DPI=$dpi GTEST_FILTER='*AtThisDpi' ctest --test-dir '$dir' --output-on-failure -R '^startup_test$'
    "
  done
done
# The tests labelled monitors again on several monitors, each layout in a
# session of its own (the stand-in Xinerama of tools/stand_in_xinerama; Wine reads
# the layout when its server starts): a monitor right of the primary, one
# left of it, and two of different sizes offset vertically; then with a
# stand-in taskbar (the work area, in screen pixels) along the bottom of one
# monitor, the top of two, and the bottom of the larger one of two.
layouts=(
  "2560x1024x24 1280x1024+0+0,1280x1024+1280+0 -"
  "2560x1024x24 1280x1024+1280+0,1280x1024+0+0 -"
  "2624x1024x24 1600x900+0+124,1024x768+1600+0 -"
  "1280x1024x24 - 0,0,1280,984"
  "2560x1024x24 1280x1024+1280+0,1280x1024+0+0 0,40,2560,1024"
  "2624x1024x24 1600x900+0+124,1024x768+1600+0 0,0,2624,984"
)
for layout in "${layouts[@]}"; do
  read -r screen heads work_area <<<"$layout"
  [ "$heads" != - ] || heads=""
  [ "$work_area" != - ] || work_area=""
  for dir in "$build/x64" "$build/x86"; do
    if [ -z "$(ctest --test-dir "$dir" -N -L '^monitors$' | grep 'Test *#' || true)" ]; then continue; fi
    CORVELLE_SCREEN=$screen CORVELLE_HEADS=$heads CORVELLE_WORK_AREA=$work_area BUILD=$build \
    CORVELLE_DESKTOP_HOLDER=$root/$build/x64/bin/desktop_holder.exe \
    WINEPREFIX=${WINEPREFIX:-$root/$build/wineprefix} scripts/test-env.sh \
      ctest --test-dir "$dir" --output-on-failure -L '^monitors$'
  done
done
echo "All tests passed in $(( $(date +%s) - start )) s."
