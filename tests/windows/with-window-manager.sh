#!/bin/sh
# Runs a command on the caller's X server (xvfb-run) with a window manager
# beside it, as every Windows desktop has one: wine's windows are activated
# and take the focus only through a window manager. Gives the command's
# status. The wine server of the prefix BRENNOLA_WINEPREFIX (the one the
# build's wine-run takes) is ended before and after, since
# wine ties a server to the display of its first program: one such run at a
# time in a prefix.
#
#   with-window-manager.sh COMMAND [ARGUMENT...]
set -u
export WINEPREFIX="${BRENNOLA_WINEPREFIX:?the wine prefix of the run}"
command -v openbox >/dev/null 2>&1 || {
    echo "with-window-manager: openbox is missing (scripts/install-deps installs it)" >&2
    exit 1
}
# Its messages are shown only when it fails to start.
messages="$(mktemp)"
trap 'rm -f "$messages"' EXIT
openbox --sm-disable >/dev/null 2>"$messages" &
manager=$!
# Ready once it names itself on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$manager" 2>/dev/null; then
        echo "with-window-manager: openbox did not start on ${DISPLAY:-no display}:" >&2
        cat "$messages" >&2
        exit 1
    fi
    sleep 0.1
done
wineserver --kill 2>/dev/null
"$@"
status=$?
wineserver --kill 2>/dev/null
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
