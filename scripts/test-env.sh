#!/usr/bin/env bash
# Runs a command with its own virtual display and Wine prefix:
#   scripts/test-env.sh <command...>
# CORVELLE_SCREEN sets the display's size, 1280x1024x24 unless given;
# CORVELLE_HEADS splits it into monitors (below); CORVELLE_WORK_AREA
# ("left,top,right,bottom" of the screen) leaves the rest of it to a
# stand-in taskbar: Wine reads the desktop's _NET_WORKAREA when it starts.
# The prefix lives in build/wineprefix and is kept between runs; the
# display and the prefix's wineserver are ended afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=-all
# winemenubuilder would turn the installer's Start-menu shortcut into a
# menu entry of the host desktop.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

# A prefix made before the 32-bit Wine was installed cannot run anything,
# and one from an older version of this script lacks its settings.
prefix_version=2
if [ -d "$WINEPREFIX" ] && [ "$(cat "$WINEPREFIX/.corvelle-ready" 2>/dev/null)" != "$prefix_version" ]; then
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
fi

display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
# CORVELLE_HEADS gives a layout of several monitors ("WxH+X+Y,...", the
# primary first; see tools/stand_in_xinerama): Wine then reads it from the stand-in
# Xinerama, since the display offers no RandR. CORVELLE_SCREEN must hold
# the whole layout.
xvfb_args=()
if [ -n "${CORVELLE_HEADS:-}" ]; then
  stand_in=$root/${BUILD:-build}/native/monitors
  [ -f "$stand_in/libXinerama.so.1" ] || { echo "no stand-in Xinerama in $stand_in" >&2; exit 1; }
  export LD_LIBRARY_PATH=$stand_in${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
  xvfb_args=(-extension RANDR)
fi
# The work area is a property of the root window, which a server reset
# (when its last client leaves) would take away.
if [ -n "${CORVELLE_WORK_AREA:-}" ]; then xvfb_args+=(-noreset); fi
Xvfb ":$display" -screen 0 "${CORVELLE_SCREEN:-1280x1024x24}" "${xvfb_args[@]}" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" >/dev/null 2>&1 || true
  wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
if [ -n "${CORVELLE_WORK_AREA:-}" ]; then
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$CORVELLE_WORK_AREA"
fi

if [ ! -f "$WINEPREFIX/.corvelle-ready" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  # Without a window manager, Wine waits 2 s on every hide of a window it
  # thinks is managed; tests show and hide many windows.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  echo "$prefix_version" > "$WINEPREFIX/.corvelle-ready"
fi
wineserver -p >/dev/null 2>&1 || true   # keep one server for the whole run
# Start Wine's desktop services now, detached from our output: started by
# the first test instead, they would inherit ctest's pipe and hold it open.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
# The same for the desktop process, which ends with the last window: a
# program of ours holds a window for the whole run (CORVELLE_DESKTOP_HOLDER
# names it; without it, a run of a single program is safe anyway).
holder=${CORVELLE_DESKTOP_HOLDER:-}
if [ -n "$holder" ] && [ -f "$holder" ]; then
  ready=$(mktemp -u /tmp/corvelle-desktop.XXXXXX)
  wine "$holder" "Z:${ready//\//\\}" </dev/null >/dev/null 2>&1 &
  for _ in $(seq 300); do [ -e "$ready" ] && break; sleep 0.1; done
  rm -f "$ready"
fi

"$@"
