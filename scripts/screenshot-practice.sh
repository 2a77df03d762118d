#!/usr/bin/env bash
# Takes the README's screenshots of practice that answers back, on a virtual display with the demo
# lesson: dictation after a line written right and one written with mistakes; shadowing after a
# take (espeak-ng's voice standing in for the learner through --microphone).
#   scripts/screenshot-practice.sh [DICTATION.png] [SHADOWING.png]
set -euo pipefail
cd "$(dirname "$0")/.."
dictation=${1:-docs/vellumo-dictation.png}
shadowing=${2:-docs/vellumo-shadowing.png}
source scripts/ensure_packages.sh
vellumo_ensure_packages xvfb xdotool imagemagick x11-utils espeak-ng sox bc
[[ -x build/vellumo ]] || { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build -j "$(nproc)"; }

work=$(mktemp -d)
display=:$(( 100 + RANDOM % 400 ))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
scripts/speak_take.sh "$work/take.wav" en-us+f3 150 0.3 "Hello, Mia. Where are you going?"

# The demo lesson opened as a learner would, the reading window made wider; settings and data of
# the run's own.
open_demo() {
  XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data ./build/vellumo --fresh "$@" >/dev/null 2>&1 &
  app=$!
  sleep 2
  xdotool mousemove 80 300 click 1
  sleep 0.5
  xdotool mousemove 260 125 click 1
  reading=$(xdotool search --name '功能窗口|操作提示' | head -n 1)
  xdotool windowsize "$reading" 880 600
  sleep 1
  xdotool windowfocus "$reading"
}
shot() {
  mkdir -p "$(dirname "$1")"
  import -window root -crop 1240x660+40+40 "$1"
  echo "saved $1"
}

open_demo
xdotool key F4
sleep 4
xdotool type --delay 40 "Hello Mia, where are you going?"
xdotool key Return
sleep 0.5
xdotool key Return
sleep 3
for _ in 1 2 3; do
  xdotool key ctrl+a BackSpace
  sleep 0.3
  xdotool type --delay 60 "I am going to a libary."
  sleep 0.3
  xdotool key Return
  sleep 0.8
done
sleep 1
shot "$dictation"
kill $app; wait $app 2>/dev/null || true

open_demo --microphone "$work/take.wav"
xdotool key F5
sleep 12
shot "$shadowing"
kill $app; wait $app 2>/dev/null || true
