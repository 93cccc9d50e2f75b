#!/bin/sh
# No program or library that the build makes looks for libraries in a place
# that depends on the current directory: every RPATH or RUNPATH entry is an
# absolute path or starts with $ORIGIN. An empty entry (CMake pads a build
# RUNPATH with them) or a relative one means the directory the program is
# started from. Checks the build tree, the installed tree and the package.
# Usage: runpath.sh BUILD_DIR PREFIX DEB_DIR SCRATCH
set -eu
. "$(dirname "$0")/common.sh"
need readelf dpkg-deb
build=$1 prefix=$2 deb=$(the_deb "$3") scratch=$4
rm -rf "$scratch"
dpkg-deb --extract "$deb" "$scratch"

status=0
checked=0
for tree in "$build" "$prefix" "$scratch"; do
    for file in $(find "$tree" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \)); do
        [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
        case $(readelf -h "$file" | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p') in
            EXEC | DYN) ;;
            *) continue ;;
        esac
        checked=$((checked + 1))
        for path in $(readelf -d "$file" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]$/\1/p' | tr ' ' '?'); do
            # Both ends get a separator, so that an empty first or last entry
            # is seen as well.
            rest=":$path:"
            rest=${rest#:}
            bad=""
            while [ -n "$rest" ]; do
                entry=${rest%%:*}
                rest=${rest#*:}
                case $entry in
                    /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
                    *) bad="$bad '$entry'" ;;
                esac
            done
            if [ -n "$bad" ]; then
                echo "FAIL: $file: search path [$path] has the entries$bad" >&2
                status=1
            fi
        done
    done
done
echo "checked $checked programs and libraries"
[ "$checked" -gt 0 ] || { echo "FAIL: found no program to check" >&2; status=1; }
exit "$status"
