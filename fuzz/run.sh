#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 30) from its seeds;
# exits non-zero on any finding (a crash, a sanitizer report, a broken property, a leak, a hang).
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build-fuzz
CXX=clang++ CC=clang cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLUMO_FUZZ=ON \
  -DVELLUMO_WITH_QT=OFF -DVELLUMO_TESTS=OFF -DVELLUMO_BENCH=OFF -DVELLUMO_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in lesson_text page_turn open_lesson practice recording_trim class_requests; do
  mkdir -p "$work/$target"
  # New inputs go to the scratch corpus; the committed seeds are only read.
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/" -print_final_stats=1 "$work/$target" "fuzz/seeds/$target" \
    2>"$work/$target.log" || { tail -n 60 "$work/$target.log"; echo "fuzz_$target: finding"; exit 1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
  echo "fuzz_$target: ${runs:-?} runs in ${seconds} s, no finding"
done
