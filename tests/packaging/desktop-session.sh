#!/bin/sh
# The program in a desktop session, on an X server of its own: started with
# Qt's own options it still shows its normal window, titled "Brennola" and
# centred as without them, and ends with status 0 when closed; a logout
# (SIGHUP), a shutdown or kill (SIGTERM) and Ctrl+C (SIGINT) end it with
# status 0 as well.
# Usage: desktop-session.sh PROGRAM WM_CLOSE
set -eu
. "$(dirname "$0")/common.sh"
if [ -z "${BRENNOLA_ON_XVFB:-}" ]; then
    need xvfb-run env
    BRENNOLA_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
program=$1 wm_close=$2
export QT_QPA_PLATFORM=xcb
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# Waits up to 20 s for process $1 to end and sets $ended to its exit status;
# a program still running then is killed and counts as a failure.
await() {
    for _ in $(seq 200); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then
        kill -KILL "$1"
    fi
    ended=0
    wait "$1" || ended=$?
}

# Starts the program with the arguments given, closes its window titled
# "Brennola" and sets $window to what brennola_wm_close saw of it.
start_and_close() {
    # A shell starts a background job with SIGINT ignored; a desktop does not.
    env --default-signal=INT "$program" "$@" &
    pid=$!
    if window=$("$wm_close" Brennola 20); then
        await "$pid"
        [ "$ended" -eq 0 ] || fail "started with [$*] and closed: status $ended"
    else
        window=""
        fail "started with [$*]: no window titled Brennola"
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" || true
    fi
}

start_and_close
normal=$window
echo "without options: $normal"
start_and_close -reverse -qwindowtitle X -qwindowgeometry 100x80+7+9
echo "with Qt's options: $window"
[ -z "$normal" ] || [ "$window" = "$normal" ] || fail "Qt's options moved or changed the window"

for signal in TERM HUP INT; do
    env --default-signal=INT "$program" &
    pid=$!
    if ! "$wm_close" Brennola 20 --wait-only; then
        fail "SIG$signal: the window did not come up"
    fi
    kill -s "$signal" "$pid"
    await "$pid"
    echo "SIG$signal: brennola ended with status $ended"
    [ "$ended" -eq 0 ] || fail "SIG$signal ended it with status $ended"
done
exit "$status"
