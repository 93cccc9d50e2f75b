#!/bin/sh
# The version lives in the project and, by hand, in the metainfo's release and
# the Windows version record; a release must move all of them.
# Usage: check-versions.sh SOURCE_DIR VERSION APP_ID
set -eu
source=$1 version=$2 id=$3
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
metainfo=$source/data/$id.metainfo.xml
rc=$source/app/brennola.rc
commas=$(echo "$version" | tr . ,)

release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$release" = "$version" ] || fail "the metainfo's latest release is '$release', not $version"
grep -Eq "^FILEVERSION +$commas\$" "$rc" || fail "$rc: FILEVERSION is not $commas"
grep -Eq "^PRODUCTVERSION +$commas\$" "$rc" || fail "$rc: PRODUCTVERSION is not $commas"
grep -Eq "VALUE \"FileVersion\", \"$version\"" "$rc" || fail "$rc: FileVersion is not \"$version\""
exit "$status"
