#!/bin/sh
# What a desktop looks for in an installed prefix: the program, its desktop
# entry and metainfo (valid, and all under the one id), and the icon in the
# hicolor theme at every size of the program icon, as its directory promises.
# Usage: check-desktop-files.sh PREFIX APP_ID SOURCE_DIR ICON_SIZE...
set -eu
. "$(dirname "$0")/common.sh"
prefix=$1 id=$2 source=$3
shift 3
sizes=$*
need desktop-file-validate appstreamcli od
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
icons=$prefix/share/icons/hicolor
for file in "$prefix/bin/brennola" "$desktop" "$metainfo" "$icons/scalable/apps/$id.svg"; do
    [ -f "$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/brennola" ] || fail "not executable: $prefix/bin/brennola"

for size in $sizes; do
    png=$icons/${size}x${size}/apps/$id.png
    if [ ! -f "$png" ]; then
        fail "not installed: $png"
        continue
    fi
    # Width and height are the big-endian words at offsets 16 and 20 of the
    # PNG header; od gives their eight bytes as words to split.
    # shellcheck disable=SC2046
    set -- $(od -An -tu1 -j16 -N8 "$png")
    width=$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))
    height=$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))
    if [ "$width" -ne "$size" ] || [ "$height" -ne "$size" ]; then
        fail "$png is ${width}x${height}, not ${size}x${size}"
    fi
done

if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's Icon= is not $id"
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is no installed program"
fi
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate: $metainfo"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    # Its screenshot is the one the repository keeps up to date.
    grep -q '<image[^>]*>https://[^<]*/docs/brennola\.png</image>' "$metainfo" ||
        fail "the metainfo's screenshot is not docs/brennola.png"
    [ -f "$source/docs/brennola.png" ] || fail "the screenshot $source/docs/brennola.png is missing"
fi
exit "$status"
