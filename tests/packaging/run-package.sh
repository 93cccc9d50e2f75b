#!/bin/sh
# Unpacks the package into a scratch root, starts the program from there on an
# X server of its own, waits for its window titled "Brennola", closes it as a
# window manager does and wants the program to end with status 0. A program
# of another architecture is started through the emulator given after WM_CLOSE.
# Usage: run-package.sh DEB_DIR ROOT WM_CLOSE [EMULATOR...]
set -eu
. "$(dirname "$0")/common.sh"
if [ -z "${BRENNOLA_ON_XVFB:-}" ]; then
    need xvfb-run dpkg-deb timeout
    deb=$(the_deb "$1")
    rm -rf "$2"
    dpkg-deb --extract "$deb" "$2"
    BRENNOLA_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

program=$2/usr/bin/brennola wm_close=$3
shift 3
# The time limit ends a program that ignores the close request.
QT_QPA_PLATFORM=xcb timeout 30 "$@" "$program" &
pid=$!
if ! "$wm_close" Brennola 20; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    exit 1
fi
status=0
wait "$pid" || status=$?
echo "brennola ended with status $status"
[ "$status" -eq 0 ]
