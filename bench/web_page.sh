#!/usr/bin/env bash
# The web page's size, its time to the demo lesson's board (and with the CPU slowed 4x), when the
# speech engine has come and found the demo's words with the page's longest task until then, and
# its CPU while playing, in headless chromium; beside them a bare page's, and the desktop program's
# start-up and CPU for the same seconds of playing (offscreen), measured in the same run.
#   bench/web_page.sh [RUNS] [PLAY_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
seconds=${2:-20}
source scripts/web_build.sh
vellumo_ensure_packages chromium
vellumo_build_web --target vellumo_web >/dev/null
node bench/web_page.mjs build-web/site "$runs" "$seconds"

cmake --build build --target vellumo_whole_bench >/dev/null
export QT_QPA_PLATFORM=offscreen
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for _ in $(seq "$runs"); do
  VELLUMO_BENCH_LAUNCHED_NS=$(date +%s%N) build/bench/vellumo_whole_bench startup 2>/dev/null
done | sed -n 's/.* wall_ms=\([0-9.]*\).*/\1/p' | median |
  xargs -I{} echo "desktop (Qt, offscreen) start-up until both windows are shown (median of $runs): {} ms"
build/bench/vellumo_whole_bench play "$seconds" 2>/dev/null | sed 's/^/desktop (Qt, offscreen) playing: /'
