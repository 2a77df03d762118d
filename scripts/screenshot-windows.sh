#!/usr/bin/env bash
# Takes the picture of Vellumo.exe under wine: a virtual display with a window manager for the
# frames, the demo lesson opened from the command line, the reading window made wider, a few
# seconds of playing.
#   scripts/screenshot-windows.sh [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/vellumo-windows.png}
source scripts/ensure_packages.sh
vellumo_ensure_packages g++-mingw-w64-x86-64-posix wine wine64 xvfb openbox xdotool imagemagick x11-utils
[[ -x build-windows/Vellumo.exe ]] || scripts/package-windows.sh
source scripts/wine_env.sh
vellumo_wine_env build-windows
vellumo_wine_desktop build-windows

display=:$(( 100 + RANDOM % 400 ))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &

wine build-windows/Vellumo.exe "Z:$(pwd | tr / '\\')\\samples\\demo\\At the Library.mp3" >/dev/null 2>&1 &
sleep 4
reading=$(xdotool search --name '操作提示|功能窗口' | head -n 1)
xdotool windowsize "$reading" 880 600
sleep 8
mkdir -p "$(dirname "$out")"
import -window root -crop 1240x660+40+40 "$out"
echo "saved $out"
