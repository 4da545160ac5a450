#!/bin/sh
# Runs a program on the current X display under the window manager openbox, so that windows get
# frames and are placed as on a desktop; the program's exit code is the script's.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The manager announces itself on the root window once it has taken the display.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$wm" 2>/dev/null; then
        echo "openbox did not start" >&2
        kill "$wm" 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
