#!/usr/bin/env bash
# Checks the Windows installer as a learner meets it, under wine: installed silently for the user
# alone, it puts Vellumo.exe, its speech model and the demo in %LOCALAPPDATA%\Programs\Vellumo, a
# Start-menu entry and "Open with" for recordings and lesson texts; the installed program plays
# its demo (on the display in $DISPLAY); uninstalled silently, nothing of the program is left,
# and the learner's own files (settings, dictation, takes) stay.
#   scripts/check-windows-installer.sh dist/Vellumo-setup.exe BUILD_DIR
# BUILD_DIR is the Windows build: its wine prefix (vellumo_wine_env) and its drive_vellumo.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
setup=$(realpath "$1")
build=$2
source scripts/wine_env.sh
vellumo_wine_env "$build" || true
users="$WINEPREFIX/drive_c/users/$(whoami)"
[[ -d $users ]] || users=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)
installed="$users/AppData/Local/Programs/Vellumo"
menu="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vellumo.lnk"
failed=0
check() {
  if eval "$2"; then echo "[ok] $1"; else echo "[FAILED] $1"; failed=1; fi
}
has_key() { wine reg query "$1" >/dev/null 2>&1; }
has_value() { wine reg query "$1" /v "$2" >/dev/null 2>&1; }

wine "$setup" /S
check "installed in the user's programs folder" '[[ -f $installed/Vellumo.exe && -f $installed/speech/cmudict-en-us.dict && -d $installed/demo && -f $installed/Uninstall.exe ]]'
check "a Start-menu entry" '[[ -f $menu ]]'
check "Open with offers Vellumo for .mp3 and .lrc" \
  'has_value "HKCU\\Software\\Classes\\.mp3\\OpenWithProgids" Vellumo.Lesson && has_value "HKCU\\Software\\Classes\\.lrc\\OpenWithProgids" Vellumo.Lesson'
check "and opens the file with the installed program" \
  'wine reg query "HKCU\\Software\\Classes\\Vellumo.Lesson\\shell\\open\\command" 2>/dev/null | grep -qi "Programs\\\\Vellumo\\\\Vellumo.exe"'
check "Windows lists it among its programs" \
  'has_key "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellumo"'
check "the installed program plays its demo" \
  'wine "$build/tests/win32/drive_vellumo.exe" "$installed/Vellumo.exe" "$installed/demo" --demo-only >/dev/null 2>&1'

# The uninstaller runs from a copy of itself, the one started ends at once: the check waits for
# the folder to go (bounded, for an uninstaller that never ends).
wine "$installed/Uninstall.exe" /S
for _ in $(seq 600); do [[ -e $installed ]] || break; sleep 0.1; done
check "uninstalled, the program's folder is gone" '[[ ! -e $installed ]]'
check "and its Start-menu entry" '[[ ! -e $menu ]]'
check "and its registry entries" \
  '! has_key "HKCU\\Software\\Classes\\Vellumo.Lesson" && ! has_key "HKCU\\Software\\Classes\\Applications\\Vellumo.exe" && ! has_key "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellumo" && ! has_value "HKCU\\Software\\Classes\\.lrc\\OpenWithProgids" Vellumo.Lesson'
check "the learner's settings stay" '[[ -f $users/AppData/Roaming/Vellumo/vellumo.ini ]]'
exit $failed
