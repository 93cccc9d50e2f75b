#!/bin/sh
# The installer as a Windows user meets it, in a fresh wine prefix of its own
# on the X server of the caller (xvfb-run): a silent install, the installed
# program started with nothing but what the installer put there (no WINEPATH)
# until its window "Brennola" shows, closed as Windows closes a program,
# a silent uninstall, and then nothing of Brennola left in the prefix: no
# file, no folder, no Start-menu entry, no registry key.
#
#   installer-test.sh INSTALLER SCRATCH-DIRECTORY
set -eu
# Every wine start with the address space laid out the same each time, as
# the build's wine-run starts them (cmake/BrennolaWine.cmake says why).
if [ -z "${BRENNOLA_FIXED_LAYOUT:-}" ]; then
    BRENNOLA_FIXED_LAYOUT=1 exec setarch -R sh "$0" "$@"
fi
installer="$1"
scratch="$2"

fail() {
    echo "installer test: $*" >&2
    exit 1
}
for tool in wine wineserver wineboot xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/install-deps installs it)"
done

rm -rf "$scratch"
mkdir -p "$scratch"
unset WINEPATH
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver --kill 2>/dev/null || true
}
trap cleanup EXIT

wineboot --init >/dev/null 2>&1
wineserver --wait
# What the prefix holds before: the files, and the registry as text.
snapshot() {
    (cd "$WINEPREFIX" && find drive_c -print | sort) >"$scratch/$1.files"
}
snapshot before

wine "$installer" /S || fail "the silent install failed with status $?"
wineserver --wait

folder="$WINEPREFIX/drive_c/Program Files/Brennola"
entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Brennola.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brennola'
for file in brennola.exe Deinstallieren.exe qt.conf Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll plugins/platforms/qwindows.dll \
    plugins/styles/qwindowsvistastyle.dll translations/qtbase_de.qm licenses/Qt/LGPL-3.0-only.txt; do
    [ -f "$folder/$file" ] || fail "the install has no $file"
done
[ -f "$entry" ] || fail "the install made no Start-menu entry"
for value in DisplayName:Brennola DisplayVersion:1.0.0.27 Publisher:Brennola-Entwickler \
    'DisplayIcon:C:\Program Files\Brennola\brennola.exe,0' \
    'UninstallString:"C:\Program Files\Brennola\Deinstallieren.exe"'; do
    name="${value%%:*}"
    expected="${value#*:}"
    actual="$(wine reg query "$key" /v "$name" 2>/dev/null | tr -d '\r' |
        awk -v name="$name" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+REG_SZ[ \t]+/, ""); print }')"
    [ "$actual" = "$expected" ] || fail "$name in $key is '$actual', not '$expected'"
done

# The program from its Start-menu target, in a German locale.
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 wine "C:\\Program Files\\Brennola\\brennola.exe" \
    >"$scratch/program.log" 2>&1 &
program=$!
tries=0
until xwininfo -root -tree 2>/dev/null | grep -q '"Brennola"'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$program" 2>/dev/null; then
        cat "$scratch/program.log" >&2
        fail "the installed program showed no window \"Brennola\""
    fi
    sleep 0.1
done
# taskkill without /F asks the program's windows to close (WM_CLOSE).
wine taskkill /IM brennola.exe >/dev/null 2>&1 || fail "taskkill found no brennola.exe"
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

wine "C:\\Program Files\\Brennola\\Deinstallieren.exe" /S || fail "the silent uninstall failed"
# The uninstaller runs on from a copy of itself in the temporary folder,
# which Windows removes at the next start; a restart of the prefix does.
wineserver --wait
wineboot --restart >/dev/null 2>&1
wineserver --wait

[ ! -e "$folder" ] || fail "the uninstall left $(cd "$folder" && find . | head -n 5)"
[ ! -e "$entry" ] || fail "the uninstall left the Start-menu entry"
if wine reg query "$key" >/dev/null 2>&1; then
    fail "the uninstall left the registry key $key"
fi
# NSIS runs its uninstaller from a copy in a folder ~nsuN.tmp of the
# temporary folder and leaves that folder to the next start of Windows;
# wine's restart removes the copy but not the folder. An empty one is all
# the uninstall may leave.
for left in "$WINEPREFIX"/drive_c/users/*/Temp/~nsu*.tmp; do
    [ -d "$left" ] || continue
    [ -z "$(ls -A "$left")" ] || fail "the uninstaller's copy is left: $(ls -A "$left")"
    rmdir "$left"
done
snapshot after
if ! diff "$scratch/before.files" "$scratch/after.files" >"$scratch/left.diff"; then
    cat "$scratch/left.diff" >&2
    fail "the prefix's files differ after install and uninstall"
fi
if grep -il brennola "$WINEPREFIX"/*.reg; then
    fail "the registry still names Brennola"
fi
echo "installed, started, closed and uninstalled without a trace"
