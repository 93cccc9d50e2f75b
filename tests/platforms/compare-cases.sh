#!/bin/sh
# Compares the case file of this build with those of other builds, byte for
# byte, and shows the first lines that differ. Every file must hold all the
# cases: two empty or cut files would be equal too.
# Usage: compare-cases.sh COUNT OWN OTHER...
set -eu
count=$1 own=$2
shift 2
status=0
lines() {
    wc -l <"$1" | tr -d ' '
}
for file in "$own" "$@"; do
    if [ ! -f "$file" ]; then
        echo "FAIL: $file is missing (the tests of its build have not run)" >&2
        status=1
    elif [ "$(lines "$file")" -ne "$count" ]; then
        echo "FAIL: $file holds $(lines "$file") cases, not $count" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] || exit "$status"
for other in "$@"; do
    if cmp -s "$own" "$other"; then
        echo "same as $other: $count cases"
    else
        echo "FAIL: $own differs from $other; the first differences (< this build, > the other):" >&2
        diff "$own" "$other" | head -n 40 >&2 || true
        status=1
    fi
done
exit "$status"
