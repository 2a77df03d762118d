#!/usr/bin/env bash
# The whole program's costs, off screen, each against a reference measured in the same run:
# start-up against a bare Qt Widgets window; playing against gst-play-1.0 on the same MP3 (CPU) and
# a bare QMediaPlayer (memory); opening a 633,333-line (50 MB) lesson against a 100-line one; a
# board tick, paint and line step with 1,000,000 lines against 100; a page turn to a 300-dpi scan;
# playing a lesson of eight 300-dpi scanned pages against one of small pages; the memory of each
# practice mode while it is on; then, on Xvfb, start-up and playing against Audacious, VLC and the
# toolkits' floor (bench/peers.sh).
#   bench/whole_program.sh [PLAY_SECONDS] [STARTUP_RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
runs=${2:-7}
bench=build/bench/vellumo_whole_bench
reference=build/bench/vellumo_reference_bench
# Always the program as it stands now.
cmake --build build --target vellumo_whole_bench vellumo_reference_bench >/dev/null
command -v gst-play-1.0 >/dev/null || { source scripts/ensure_packages.sh; vellumo_ensure_packages gstreamer1.0-plugins-base-apps; }
export QT_QPA_PLATFORM=offscreen

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p"; }

# The two start one after the other in each round, so that a busy moment of the machine falls on
# both alike.
: >/tmp/vellumo-startup.txt
: >/tmp/vellumo-bare.txt
for _ in $(seq "$runs"); do
  VELLUMO_BENCH_LAUNCHED_NS=$(date +%s%N) "$bench" startup 2>/dev/null >>/tmp/vellumo-startup.txt
  VELLUMO_BENCH_LAUNCHED_NS=$(date +%s%N) "$reference" bare 2>/dev/null >>/tmp/vellumo-bare.txt
done
v_ms=$(field wall_ms </tmp/vellumo-startup.txt | median)
b_ms=$(field wall_ms </tmp/vellumo-bare.txt | median)
v_kb=$(field peak_rss_kb </tmp/vellumo-startup.txt | median)
b_kb=$(field peak_rss_kb </tmp/vellumo-bare.txt | median)
echo "start-up (median of $runs): Vellumo ${v_ms} ms, ${v_kb} kB; bare Qt window ${b_ms} ms, ${b_kb} kB"
awk -v a="$v_ms" -v b="$b_ms" -v c="$v_kb" -v d="$b_kb" \
  'BEGIN {printf "start-up ratio: time %.2f, peak memory %.2f\n", a / b, c / d}'

# Playing: the three in turn, PLAY_ROUNDS times (3 unless set); the medians. One run of each is
# at the mercy of whatever else the machine does in those seconds.
mp3="samples/demo/At the Library.mp3"
rounds=${PLAY_ROUNDS:-3}
: >/tmp/vellumo-play.txt
: >/tmp/vellumo-gst.txt
: >/tmp/vellumo-qtplayer.txt
for _ in $(seq "$rounds"); do
  "$bench" play "$seconds" 2>/dev/null >>/tmp/vellumo-play.txt
  { /usr/bin/time -f "cpu_s=%U+%S peak_rss_kb=%M" timeout -s INT "$seconds" \
      gst-play-1.0 --no-interactive -q "$mp3" >/dev/null; } 2>&1 | tail -n 1 |
    sed 's/cpu_s=\([0-9.]*\)+\([0-9.]*\)/\1 \2/' |
    awk '{printf "gst cpu_ms=%.0f %s\n", ($1 + $2) * 1000, $3}' >>/tmp/vellumo-gst.txt || true
  "$reference" qtplayer "$seconds" 2>/dev/null >>/tmp/vellumo-qtplayer.txt
done
p_cpu=$(field cpu_ms </tmp/vellumo-play.txt | median)
p_kb=$(field peak_rss_kb </tmp/vellumo-play.txt | median)
p_gui=$(field gui_cpu_ms </tmp/vellumo-play.txt | median)
g_cpu=$(field cpu_ms </tmp/vellumo-gst.txt | median)
g_kb=$(field peak_rss_kb </tmp/vellumo-gst.txt | median)
q_cpu=$(field cpu_ms </tmp/vellumo-qtplayer.txt | median)
q_kb=$(field peak_rss_kb </tmp/vellumo-qtplayer.txt | median)
q_gui=$(field gui_cpu_ms </tmp/vellumo-qtplayer.txt | median)
per_s() { awk -v c="$1" -v s="$seconds" 'BEGIN {printf "%.1f", c / s}'; }
echo "playing ${seconds} s, median of $rounds: bare QMediaPlayer $(per_s "$q_cpu") ms CPU per s ($(per_s "$q_gui") on the GUI thread), ${q_kb} kB"
echo "playing ${seconds} s, median of $rounds: Vellumo $(per_s "$p_cpu") ms CPU per s ($(per_s "$p_gui") on the GUI thread), ${p_kb} kB;" \
     "gst-play-1.0 $(per_s "$g_cpu") ms CPU per s, ${g_kb} kB"
awk -v a="$p_cpu" -v b="$g_cpu" -v c="$p_kb" -v d="$q_kb" \
  'BEGIN {printf "playing ratio: CPU %.2f (to gst-play-1.0), peak memory %.2f (to the bare QMediaPlayer)\n", a / b, c / d}'

o_small=$("$bench" open 100 2>/dev/null | field wall_ms)
o_big=$(for _ in 1 2 3 4 5; do "$bench" open 633333 2>/dev/null | field wall_ms; done | median)
echo "opening a lesson: 633,333 lines (50 MB) ${o_big} ms (median of 5); 100 lines ${o_small} ms (both the first opening, with the media back end's start)"
b_small=$("$bench" board 100 2>/dev/null)
b_big=$("$bench" board 1000000 2>/dev/null)
echo "board, 100 lines: $(echo "$b_small" | cut -d' ' -f3-4,6-7); 1,000,000 lines: $(echo "$b_big" | cut -d' ' -f3-4,6-7)"
awk -v a="$(echo "$b_big" | field tick_us)" -v b="$(echo "$b_small" | field tick_us)" \
    -v c="$(echo "$b_big" | field paint_us)" -v d="$(echo "$b_small" | field paint_us)" \
    -v e="$(echo "$b_big" | field step_us)" -v f="$(echo "$b_small" | field step_us)" \
  'BEGIN {printf "board ratio, 1,000,000 to 100 lines: tick %.2f, paint %.2f, line step %.2f\n", a / b, c / d, e / f}'
turn=$("$bench" turn 2>/dev/null | tr '\n' ' ')
echo "page turn to a 300-dpi A4 scan: GUI thread $(echo "$turn" | sed -n 's/.*gui_cpu_ms_in_handler=\([0-9.]*\).*/\1/p') ms in the handler, longest stall $(echo "$turn" | field longest_stall_ms) ms"

# A lesson whose eight pages turn every two seconds: 300-dpi scans against small pictures, in
# turn, PLAY_ROUNDS times; the medians, and the longest the window did not answer.
: >/tmp/vellumo-pages-small.txt
: >/tmp/vellumo-pages-scans.txt
for _ in $(seq "$rounds"); do
  "$bench" pages 20 small 2>/dev/null | tr '\n' ' ' >>/tmp/vellumo-pages-small.txt
  echo >>/tmp/vellumo-pages-small.txt
  "$bench" pages 20 scans 2>/dev/null | tr '\n' ' ' >>/tmp/vellumo-pages-scans.txt
  echo >>/tmp/vellumo-pages-scans.txt
done
s_cpu=$(field cpu_ms </tmp/vellumo-pages-small.txt | median)
c_cpu=$(field cpu_ms </tmp/vellumo-pages-scans.txt | median)
s_stall=$(field longest_stall_ms </tmp/vellumo-pages-small.txt | median)
c_stall=$(field longest_stall_ms </tmp/vellumo-pages-scans.txt | median)
echo "20 s of playing with seven page turns, median of $rounds: 300-dpi scans ${c_cpu} ms CPU, longest stall ${c_stall} ms; small pages ${s_cpu} ms CPU, longest stall ${s_stall} ms"
awk -v a="$c_cpu" -v b="$s_cpu" 'BEGIN {printf "scanned pages ratio: CPU %.2f\n", a / b}'

# The memory of each practice mode while it is on, each in a process of its own after the demo has
# played; the demo recording stands in for the microphone.
for mode in dictation shadowing editor; do
  "$bench" modes 5 "$mode" 2>/dev/null | grep "modes $mode"
done

# Beside the players a learner would pick instead, on a real display.
bench/peers.sh 20 "$rounds"
