#!/bin/sh
# Lintian on the package: every tag is shown, down to pedantic ones; only
# errors fail the test.
# Usage: lintian.sh DEB_DIR
set -eu
. "$(dirname "$0")/common.sh"
need lintian
deb=$(the_deb "$1")
lintian --tag-display-limit 0 --display-info --pedantic --fail-on error "$deb"
