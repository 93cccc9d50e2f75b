#!/bin/sh
# The package depends on what dpkg-shlibdeps reads off the program: each
# library it is linked against, with the least version that has every symbol
# it uses; and on what no library names: the window font and Qt's German
# translation.
# Usage: deb-depends.sh DEB_DIR
set -eu
. "$(dirname "$0")/common.sh"
need dpkg-deb
deb=$(the_deb "$1")
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
status=0
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
    case ", $depends," in
        *", $library (>= "*) ;;
        *) echo "FAIL: no versioned dependency on $library" >&2; status=1 ;;
    esac
done
for package in fonts-liberation2 qt6-translations-l10n; do
    case ", $depends," in
        *", $package,"* | *", $package ("*) ;;
        *) echo "FAIL: no dependency on $package" >&2; status=1 ;;
    esac
done
exit "$status"
