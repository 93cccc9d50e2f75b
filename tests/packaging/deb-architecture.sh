#!/bin/sh
# The package is for the given architecture, and every dependency it names
# is met, at the version asked, by an installed package of that
# architecture or of none ("all"): what dpkg-shlibdeps read off the program
# came from that architecture's libraries. (apt cannot be asked for a
# foreign architecture: there an "all" package serves only the native one.)
# Usage: deb-architecture.sh DEB_DIR ARCHITECTURE
set -eu
. "$(dirname "$0")/common.sh"
need dpkg-deb dpkg-query dpkg
deb=$(the_deb "$1")
architecture=$2
status=0
actual=$(dpkg-deb --field "$deb" Architecture)
if [ "$actual" != "$architecture" ]; then
    echo "FAIL: the package is for $actual, not $architecture" >&2
    status=1
fi

# Whether one dependency, "name" or "name (op version)", is met.
met() {
    name=${1%% *}
    constraint=$(echo "$1" | sed -n 's/.*(\(.*\)).*/\1/p')
    for candidate in "$name:$architecture" "$name:all"; do
        installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' "$candidate" 2>/dev/null) ||
            continue
        case $installed in
            "ii "*) ;;
            *) continue ;;
        esac
        version=${installed##* }
        if [ -z "$constraint" ] ||
            dpkg --compare-versions "$version" "${constraint%% *}" "${constraint#* }"; then
            echo "$1: $candidate $version"
            return 0
        fi
    done
    return 1
}

depends=$(dpkg-deb --field "$deb" Depends)
[ -n "$depends" ] || {
    echo "FAIL: the package depends on nothing" >&2
    exit 1
}
# One dependency a line; of alternatives ("a | b"), one must be met.
for dependency in $(echo "$depends" | sed 's/, */\n/g; s/ /_/g'); do
    found=""
    for alternative in $(echo "$dependency" | sed 's/_*|_*/\n/g'); do
        if met "$(echo "$alternative" | tr _ ' ')"; then
            found=yes
            break
        fi
    done
    if [ -z "$found" ]; then
        echo "FAIL: no installed package for $architecture meets $(echo "$dependency" | tr _ ' ')" >&2
        status=1
    fi
done
exit "$status"
