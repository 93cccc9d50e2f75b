#!/bin/sh
# Runs a command with the desktop's accessibility bus switched on, as a
# screen reader switches it on, so that Qt's bridge connects and sends the
# accessibility events. For a D-Bus session of its own (dbus-run-session).
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || exit 1
exec "$@"
