#!/usr/bin/env bash
# Checks the Debian package as a user would meet it: lintian finds no error, the desktop entry and
# the AppStream file validate, and installed with apt the program answers from /usr/bin, finds its
# demo lesson in /usr/share/vellumo/demo and plays it on a virtual display; removed again, nothing
# of it is left. Needs root (it installs the package).
#   scripts/check-deb.sh dist/vellumo_VERSION_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
vellumo_ensure_packages lintian desktop-file-utils appstream xvfb xdotool x11-utils
deb=$(realpath "$1")

lintian --fail-on error "$deb"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
/usr/bin/vellumo --version
/usr/bin/vellumo --help | grep -q '^Demo lesson: /usr/share/vellumo/demo$' ||
  { echo "the installed program does not find its demo lesson"; exit 1; }

display=:$(( 500 + RANDOM % 400 ))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$unpacked" "$home"' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
env -u QT_QPA_PLATFORM DISPLAY=$display HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  /usr/bin/vellumo "/usr/share/vellumo/demo/At the Library.mp3" >/dev/null 2>&1 &
program=$!
played=no
for _ in $(seq 150); do
  if DISPLAY=$display xdotool search --name '^Vellumo 00:0[2-9]' >/dev/null 2>&1; then
    played=yes
    break
  fi
  sleep 0.1
done
kill $program 2>/dev/null || true
wait $program 2>/dev/null || true
[[ $played == yes ]] || { echo "the installed program did not play its demo lesson"; exit 1; }
echo "the installed program played its demo lesson"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vellumo >/dev/null
left=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | while read -r path; do
  [[ -f $path ]] && echo "$path"; done || true)
[[ -z $left && ! -e /usr/share/vellumo ]] || { echo "left behind: $left"; exit 1; }
echo "removed, nothing left behind"
