#!/bin/sh
# Makes the Debian package of the build with CPack into an empty directory.
# Usage: build-deb.sh CPACK BUILD_DIR OUTPUT_DIR
set -eu
. "$(dirname "$0")/common.sh"
cpack=$1 build=$2 out=$3
need dpkg-shlibdeps dpkg-deb
rm -rf "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out"
deb=$(the_deb "$out")
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
