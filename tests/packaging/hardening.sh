#!/bin/sh
# The program carries Debian's hardening: PIE, stack protector, fortified
# libc calls, RELRO and BIND_NOW. hardening-check fails on any of these
# (control-flow protection is not asked of it); a fortify result of
# "unknown" means the program calls no libc function that has a checked
# variant, which hardening-check lets pass and this output shows.
# Usage: hardening.sh PROGRAM BUILD_TYPE
set -eu
. "$(dirname "$0")/common.sh"
need hardening-check
program=$1
case $2 in
    # Not optimised, so built without fortification on purpose.
    Debug) hardening-check --nocfprotection --nofortify "$program" ;;
    *) hardening-check --nocfprotection "$program" ;;
esac
