#!/usr/bin/env bash
# Checks the Debian package as a user would meet it: lintian finds no error, the desktop entry and
# the AppStream file validate, and installed with apt the program answers from /usr/bin, finds its
# demo lesson in /usr/share/vellumo/demo and plays it on a virtual display, and the class server
# answers, its systemd unit installed but not enabled, its web page there; removed again, nothing
# of it is left. Needs root (it installs the package).
#   scripts/check-deb.sh dist/vellumo_VERSION_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
vellumo_ensure_packages lintian desktop-file-utils appstream xvfb xdotool x11-utils
deb=$(realpath "$1")

lintian --fail-on error "$deb"
unpacked=$(mktemp -d)
home=$(mktemp -d)
xvfb=
installed=no
# However the check ends, the system is left as it was found.
clean_up() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  [[ $installed == yes ]] && DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vellumo >/dev/null
  rm -rf "$unpacked" "$home"
}
trap clean_up EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
installed=yes
/usr/bin/vellumo --version
/usr/bin/vellumo --help | grep -q '^Demo lesson: /usr/share/vellumo/demo$' ||
  { echo "the installed program does not find its demo lesson"; exit 1; }
# The class link's server comes with its unit, which is not enabled, and the page it serves.
/usr/bin/vellumo-class --help | grep -q -- '--backup FILE' ||
  { echo "the installed class server does not answer --help"; exit 1; }
[[ -f /usr/lib/systemd/system/vellumo-class.service || -f /lib/systemd/system/vellumo-class.service ]] ||
  { echo "the class server's systemd unit is not installed"; exit 1; }
if compgen -G "/etc/systemd/system/*.wants/vellumo-class.service" >/dev/null; then
  echo "the class server is enabled, which it must not be by default"; exit 1
fi
[[ -f /usr/share/vellumo/web/index.html ]] ||
  { echo "the class server's web page is not installed"; exit 1; }

# A display number of the server's own choosing: a fixed one may be taken.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$home/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s $home/display ]] && break; sleep 0.1; done
[[ -s $home/display ]] || { echo "Xvfb did not start"; exit 1; }
display=":$(cat "$home/display")"
env -u QT_QPA_PLATFORM DISPLAY=$display HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  /usr/bin/vellumo "/usr/share/vellumo/demo/At the Library.mp3" >"$home/said.txt" 2>&1 &
program=$!
played=no
# A first start with a new home also builds GStreamer's plugin registry: time for a loaded machine.
for _ in $(seq 300); do
  if DISPLAY=$display xdotool search --name '^Vellumo 00:0[2-9]' >/dev/null 2>&1; then
    played=yes
    break
  fi
  sleep 0.1
done
kill $program 2>/dev/null || true
wait $program 2>/dev/null || true
if [[ $played != yes ]]; then
  echo "the installed program did not play its demo lesson; it said:"
  cat "$home/said.txt"
  exit 1
fi
echo "the installed program played its demo lesson"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vellumo >/dev/null
installed=no
left=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | while read -r path; do
  [[ -f $path ]] && echo "$path"; done || true)
[[ -z $left && ! -e /usr/share/vellumo ]] || { echo "left behind: $left"; exit 1; }
echo "removed, nothing left behind"
