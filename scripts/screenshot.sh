#!/usr/bin/env bash
# Takes the README's screenshots: Vellumo on a virtual display, the demo lesson opened with two
# clicks as a learner would, the reading window made wider, a few seconds of playing; then an A–B
# range over two lines and a line repeated, marked on the board.
#   scripts/screenshot.sh [OUT.png] [PRACTICE.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/vellumo-playing.png}
practice=${2:-docs/vellumo-practice.png}
source scripts/ensure_packages.sh
vellumo_ensure_packages xvfb xdotool imagemagick x11-utils
[[ -x build/vellumo ]] || { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build -j "$(nproc)"; }

display=:$(( 100 + RANDOM % 400 ))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Settings of its own, so the learner's remembered ones change nothing here.
XDG_CONFIG_HOME=$(mktemp -d) ./build/vellumo --fresh >/dev/null 2>&1 &
app=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 2
# The play window stands at (50, 50) with no window manager to frame it.
xdotool mousemove 80 300 click 1      # release over the folder box: the demo lesson is listed
sleep 0.5
xdotool mousemove 260 125 click 1     # select it: it plays
reading=$(xdotool search --name '功能窗口|操作提示' | head -n 1)
xdotool windowsize "$reading" 880 600
sleep 6
mkdir -p "$(dirname "$out")"
import -window root -crop 1240x660+40+40 "$out"
echo "saved $out"

xdotool windowfocus "$reading"
xdotool key a        # the range starts at the current line
sleep 4
xdotool key --delay 300 a l  # ... and ends at the line spoken now; each line plays twice
sleep 2
import -window root -crop 1240x660+40+40 "$practice"
echo "saved $practice"
