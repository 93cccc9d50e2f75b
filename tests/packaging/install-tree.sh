#!/bin/sh
# Installs the build into an empty prefix, as a user does with
# `cmake --install`. Emptied first, so that nothing of an earlier run can
# stand in for a file the install rules no longer provide.
# Usage: install-tree.sh CMAKE BUILD_DIR PREFIX
set -eu
cmake=$1 build=$2 prefix=$3
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix"
