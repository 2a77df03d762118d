#!/usr/bin/env bash
# Vellumo.exe under wine beside the Qt program on the same lessons, on a real X display (Xvfb)
# with sound at a card's pace (bench/bench_session.sh): CPU for SECONDS of playing and for SECONDS
# paused (the learner's space bar), the program's and, under wine, wineserver's; memory while
# playing the demo and an hour-long recording (the demo's played over and over). Each program
# opens each lesson once first, uncounted: the caches of envelopes and word times are filled.
# Wine's costs are wine's as much as ours: this is the program under wine, not on Windows.
#   bench/windows.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
source scripts/ensure_packages.sh
vellumo_ensure_packages pulseaudio xdotool ffmpeg wine wine64 g++-mingw-w64-x86-64-posix
[[ -f build-windows/CMakeCache.txt ]] || {
  echo "bench/windows.sh: build-windows is made by ./test.sh" >&2
  exit 1
}
cmake --build build --target vellumo >/dev/null
cmake --build build-windows --target Vellumo >/dev/null

work=$(mktemp -d /tmp/vellumo-windows.XXXXXX)
source bench/bench_session.sh
source scripts/wine_env.sh
cleanup() {
  wineserver -k 2>/dev/null || true
  bench_session_end
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/demo" "$work/hour"
cp -r samples/demo/* "$work/demo/"
ffmpeg -loglevel error -stream_loop 27 -i "samples/demo/At the Library.mp3" -c copy -t 3600 \
  "$work/hour/An hour.mp3"
bench_session_start "$work"
vellumo_wine_env build-windows
vellumo_wine_desktop build-windows
unset ALSA_CONFIG_PATH  # wine's sound goes to the bench's sound server

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
ms_of() { echo $(( $1 * 1000 / $(getconf CLK_TCK) )); }
kb() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
# The program's process: the Qt program itself, or the exe's under wine.
process_of() {
  if [[ $1 == qt ]]; then echo "$2"; else pgrep -n -f 'Vellumo\.exe'; fi
}

# run WHICH RECORDING [warm]: prints "play_ms wineserver_play_ms paused_ms wineserver_paused_ms
# rss_kb"; or, warming, waits until the program has done what a first opening does (under a
# third of a core for two seconds) and ends it.
run() {
  local which=$1 recording=$2 warming=${3:-} pid process server
  if [[ $which == qt ]]; then
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
      build/vellumo --fresh "$recording" >/dev/null 2>&1 &
  else
    wine build-windows/Vellumo.exe --fresh "$(winepath -w "$recording")" >/dev/null 2>&1 &
  fi
  pid=$!
  # Opened and playing: a window of the program shown, then a few seconds to settle.
  for _ in $(seq 200); do
    process=$(process_of "$which" "$pid" || true)
    [[ -n $process ]] && xdotool search --onlyvisible --pid "$process" >/dev/null 2>&1 && break
    sleep 0.1
  done
  if [[ -n $warming ]]; then
    local before after
    for _ in $(seq 300); do
      before=$(ticks "$process")
      sleep 2
      after=$(ticks "$process")
      (( (after - before) * 1000 / $(getconf CLK_TCK) < 600 )) && break
    done
    kill "$pid" 2>/dev/null || true
    [[ $which == wine ]] && kill "$process" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    return
  fi
  sleep 5
  server=$(pgrep -n wineserver || echo "")
  local p0 s0 p1 s1 p2 s2 p3 s3 rss
  p0=$(ticks "$process"); s0=$([[ -n $server ]] && ticks "$server" || echo 0)
  sleep "$seconds"
  p1=$(ticks "$process"); s1=$([[ -n $server ]] && ticks "$server" || echo 0)
  rss=$(kb "$process" VmRSS)
  # The space bar to the play window, as the learner pauses.
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --pid "$process" | head -n 1)" \
    key space 2>/dev/null || true
  sleep 2
  p2=$(ticks "$process"); s2=$([[ -n $server ]] && ticks "$server" || echo 0)
  sleep "$seconds"
  p3=$(ticks "$process"); s3=$([[ -n $server ]] && ticks "$server" || echo 0)
  kill "$pid" 2>/dev/null || true
  [[ $which == wine ]] && kill "$process" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  echo "$(ms_of $((p1 - p0))) $(ms_of $((s1 - s0))) $(ms_of $((p3 - p2))) $(ms_of $((s3 - s2))) $rss"
}

for which in qt wine; do
  for lesson in "$work/demo/At the Library.mp3" "$work/hour/An hour.mp3"; do
    run "$which" "$lesson" warm
    read -r play splay paused spaused rss <<<"$(run "$which" "$lesson")"
    name=$([[ $which == qt ]] && echo "Qt program" || echo "Vellumo.exe under wine")
    echo "$name, $(basename "$lesson"): playing ${seconds} s ${play} ms CPU" \
      "(wineserver ${splay} ms), paused ${seconds} s ${paused} ms (wineserver ${spaused} ms)," \
      "RSS playing ${rss} kB"
  done
done
