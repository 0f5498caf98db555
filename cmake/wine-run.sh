#!/bin/sh
# wine-run.sh PREFIX PROGRAM [ARGS...]: runs a Windows program of the cross
# build under wine64 in the wine prefix PREFIX (made once, without a display
# or a question), wine's own chatter off, its exit status passed on.
set -eu
WINEPREFIX=$1
shift
export WINEPREFIX WINEDEBUG=-all
# No browser or .NET runtime to offer to download, no window to open.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # One maker at a time: tests start in parallel on a fresh machine.
  (
    flock 9
    [ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot --init >/dev/null 2>&1 || true
  ) 9>"$WINEPREFIX.lock"
fi
exec "$wine" "$@"
