#!/bin/sh
# The package is for the given architecture, and apt could install it here
# without anything else: every dependency is met by an installed package of
# that architecture (for a cross build, Debian's multiarch packages).
# Usage: deb-installable.sh DEB_DIR ARCHITECTURE
set -eu
. "$(dirname "$0")/common.sh"
need dpkg-deb apt-get
deb=$(the_deb "$1")
architecture=$2
status=0
actual=$(dpkg-deb --field "$deb" Architecture)
if [ "$actual" != "$architecture" ]; then
    echo "FAIL: the package is for $actual, not $architecture" >&2
    status=1
fi
case $deb in
    /*) ;;
    *) deb=$PWD/$deb ;;
esac
plan=$(LC_ALL=C apt-get --simulate --no-install-recommends install "$deb" 2>&1) || {
    echo "$plan" >&2
    echo "FAIL: apt cannot install $deb" >&2
    exit 1
}
installs=$(echo "$plan" | grep '^Inst ' || true)
echo "$installs"
if [ "$(echo "$installs" | grep -c .)" -ne 1 ] ||
    ! echo "$installs" | grep -q "^Inst brennola\(:$architecture\)\? (.*\[$architecture\])\$"; then
    echo "FAIL: installing it would take more than the package itself for $architecture" >&2
    status=1
fi
exit "$status"
