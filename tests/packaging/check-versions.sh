#!/bin/sh
# The version and its release date are set once, in the project; the build
# writes them into the metainfo, the Windows version record, the manual page
# and the Debian changelog. Each of those, as installed into PREFIX, must
# carry them, and no placeholder may be left unreplaced.
# Usage: check-versions.sh VERSION DATE PREFIX APP_ID RESOURCE_SCRIPT
set -eu
version=$1 date=$2 prefix=$3 id=$4 rc=$5
metainfo=$prefix/share/metainfo/$id.metainfo.xml
manual=$(mktemp)
trap 'rm -f "$manual"' EXIT
gzip -dc "$prefix/share/man/man1/brennola.1.gz" >"$manual"
changelog=$prefix/share/doc/brennola/changelog.gz
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
commas=$(echo "$version" | tr . ,)

for file in "$metainfo" "$rc" "$manual"; do
    if grep -n '@[A-Z_]*@' "$file"; then fail "$file: a placeholder is left"; fi
done

grep -q "<release version=\"$version\" date=\"$date\"/>" "$metainfo" ||
    fail "$metainfo: the latest release is not $version of $date"
grep -Eq "^FILEVERSION +$commas\$" "$rc" || fail "$rc: FILEVERSION is not $commas"
grep -Eq "^PRODUCTVERSION +$commas\$" "$rc" || fail "$rc: PRODUCTVERSION is not $commas"
grep -Eq "VALUE \"FileVersion\", \"$version\"" "$rc" || fail "$rc: FileVersion is not \"$version\""
head -n 1 "$manual" | grep -q "^\.TH BRENNOLA 1 \"$date\" \"Brennola $version\"" ||
    fail "the manual page's title line does not name $version of $date"
entry=$(gzip -dc "$changelog")
echo "$entry" | head -n 1 | grep -q "^brennola ($version) " ||
    fail "$changelog: the entry is not for $version"
echo "$entry" | grep -q "^ -- .*  $(date -u -R -d "$date 12:00:00")\$" ||
    fail "$changelog: the entry is not dated $date"
exit "$status"
