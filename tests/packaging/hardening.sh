#!/bin/sh
# The program carries the hardening of current Debian packages: PIE, stack
# protector, fortified libc calls, RELRO and BIND_NOW, checked by
# hardening-check; stack clash protection passes there as "unknown" when no
# function has a frame large enough to need probes. Control-flow protection
# is checked on every object of the project's own: the linker marks the
# program only when every object it links carries the mark, and the start
# files of a C library built without CET (Debian 12's) carry none, so the
# program's own mark says more about the C library than about this project.
# Usage: hardening.sh PROGRAM BUILD_TYPE ARCHIVE...
set -eu
. "$(dirname "$0")/common.sh"
need hardening-check readelf
program=$1
build_type=$2
shift 2
case $build_type in
    # Not optimised, so built without fortification on purpose.
    Debug) hardening-check --nocfprotection --nofortify "$program" ;;
    *) hardening-check --nocfprotection "$program" ;;
esac

case $(readelf -h "$program" | sed -n 's/^ *Machine: *//p') in
    *X86-64*) mark='x86 feature: IBT, SHSTK' ;;
    *AArch64*) mark='AArch64 feature: BTI, PAC' ;;
    *) echo "control-flow protection: not checked on this processor"; exit 0 ;;
esac
# readelf prints "File: archive(member.o)" before each member's notes.
unmarked=$(for archive in "$@"; do readelf -n "$archive"; done | awk -v mark="$mark" '
    /^File: / { if (member != "" && !seen) print member; member = $2; seen = 0 }
    index($0, mark) { seen = 1 }
    END { if (member != "" && !seen) print member }')
if [ -n "$unmarked" ]; then
    echo "objects without \"$mark\":" >&2
    echo "$unmarked" >&2
    exit 1
fi
echo "control-flow protection: every object of $* carries \"$mark\""
