#!/usr/bin/env bash
# Vellumo beside the players a learner would pick instead (Audacious, VLC) and the toolkits' floor
# (two bare Qt windows and GStreamer's playbin with only the plugins it takes), on a real X display
# (Xvfb): start-up until the program's windows are shown, and CPU and peak memory for SECONDS of
# playing: the demo recording, and a lesson whose eight pages turn every two seconds as an MP3 and
# as an M4A. Then Vellumo alone on that lesson with small pages against the same with pages that
# are 300-dpi scans. Every program in turn in each round, ROUNDS rounds after one that is not counted (it
# fills each program's caches: GStreamer's plug-in registry, fonts, settings); the medians. The
# GStreamer plugin sets a desktop has (base, good, bad, ugly, libav) are installed.
#   bench/peers.sh [SECONDS] [ROUNDS]
#
# The sound goes to a PulseAudio server of the bench's own at a sound card's pace
# (bench/bench_session.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
rounds=${2:-3}
source scripts/ensure_packages.sh
vellumo_ensure_packages audacious vlc-bin vlc-plugin-base vlc-plugin-qt pulseaudio libx11-dev \
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav ffmpeg
cmake --build build --target vellumo vellumo_window_shown vellumo_reference_bench >/dev/null
reference=build/bench/vellumo_reference_bench

work=$(mktemp -d /tmp/vellumo-peers.XXXXXX)
chmod 755 "$work"
source bench/bench_session.sh
cleanup() {
  bench_session_end
  rm -rf "$work"
}
trap cleanup EXIT
# Copies every program can read, whoever it runs as: the demo, and a lesson of eight pages that
# turn every two seconds, its recording the demo's as an MP3 and as an M4A.
mp3="$work/At the Library.mp3"
cp "samples/demo/At the Library.mp3" "$mp3"
mkdir -p "$work/pages/Unit"
for page in 1 2 3 4 5 6 7 8; do
  cp "samples/demo/At the Library/$(( (page - 1) % 3 + 1 )).jpg" "$work/pages/Unit/$page.jpg"
done
{
  echo "[ti:Eight pages]"
  echo "[00:00.50]Page one."
  for page in 2 3 4 5 6 7 8; do
    printf '翻%d[00:%02d]%d页[00:%02d.00]Page %d.\r\n' "$page" $(( page * 2 - 2 )) "$page" \
      $(( page * 2 - 2 )) "$page"
  done
} | iconv -f UTF-8 -t GBK >"$work/pages/Unit.lrc"
cp "$mp3" "$work/pages/Unit.mp3"
ffmpeg -loglevel error -i "$mp3" -c:a aac -b:a 96k "$work/pages-m4a.m4a"
mkdir -p "$work/pages-m4a"
cp -r "$work/pages/Unit" "$work/pages/Unit.lrc" "$work/pages-m4a/"
mv "$work/pages-m4a.m4a" "$work/pages-m4a/Unit.m4a"
mkdir -p "$work/scans/Unit"
cp "$work/pages/Unit.lrc" "$work/pages/Unit.mp3" "$work/scans/"
for page in 1 2 3 4 5 6 7 8; do
  QT_QPA_PLATFORM=offscreen "$reference" scan "$page" "$work/scans/Unit/$page.jpg" 2>/dev/null
done
chmod -R a+rX "$work"

bench_session_start "$work"

# Each program has a home of its own in the bench's folder: nothing of the user's is read or
# changed. VLC will not run as root; it runs as nobody then.
as_user=()
[[ $(id -u) -eq 0 ]] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
program() {
  case $1 in
    vellumo | scans) echo "$PWD/build/vellumo" ;;
    floor) echo "$PWD/$reference floor" ;;
    audacious) echo audacious ;;
    vlc) echo vlc --intf qt --no-qt-privacy-ask ;;
  esac
}
run_in_home() {
  local name=$1
  shift
  mkdir -p -m 777 "$work/home-$name"
  HOME="$work/home-$name" XDG_CONFIG_HOME="$work/home-$name/.config" \
    XDG_CACHE_HOME="$work/home-$name/.cache" XDG_RUNTIME_DIR="$work/home-$name" \
    "$@"
}
windows() { [[ $1 == audacious || $1 == vlc ]] && echo 1 || echo 2; }
window_class() {
  case $1 in
    floor) echo vellumo_reference_bench ;;
    scans) echo vellumo ;;
    *) echo "$1" ;;
  esac
}
# What NAME plays when a round plays RECORDING: "scans" is Vellumo on the same lesson with
# scanned pages.
played_by() { [[ $1 == scans ]] && echo "${2/\/pages\//\/scans\/}" || echo "$2"; }

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

players="vellumo floor audacious vlc"
# measure TAG RECORDING [PLAYERS]: every player on RECORDING, ROUNDS rounds after the uncounted
# one.
measure() {
  local tag=$1 recording=$2 players=${3:-$players}
  for name in $players; do : >"$work/$tag.$name.play"; : >"$work/$tag.$name.start"; done
  for round in $(seq 0 "$rounds"); do
    for name in $players; do
      recording=$(played_by "$name" "$2")
      # shellcheck disable=SC2046
      played=$(run_in_home "$name" /usr/bin/time -f "cpu_s=%U+%S peak_rss_kb=%M" \
        $([[ $name == vlc ]] && echo "${as_user[@]}") timeout -s INT "$seconds" \
        $(program "$name") "$recording" 2>&1 >/dev/null | tail -n 1 || true)
      shown=$(run_in_home "$name" build/bench/vellumo_window_shown "$(window_class "$name")" \
        "$(windows "$name")" -- \
        $([[ $name == vlc ]] && echo "${as_user[@]}") $(program "$name") "$recording" \
        2>"$work/$name.err" || true)
      [[ $round -eq 0 ]] && continue
      echo "$played" | sed 's/cpu_s=\([0-9.]*\)+\([0-9.]*\)/\1 \2/' |
        awk '{printf "cpu_ms=%.0f %s\n", ($1 + $2) * 1000, $3}' >>"$work/$tag.$name.play"
      echo "$shown" >>"$work/$tag.$name.start"
      [[ -n $shown ]] || { echo "$name did not show its windows:" && tail -n 3 "$work/$name.err"; } >&2
    done
  done
}

row() { # TAG NAME: CPU ms, peak kB, start-up ms
  echo "$(field cpu_ms <"$work/$1.$2.play" | median) $(field peak_rss_kb <"$work/$1.$2.play" | median)" \
    "$(field shown_ms <"$work/$1.$2.start" | median)"
}

# report TAG WHAT
report() {
  read -r v_cpu v_kb v_ms <<<"$(row "$1" vellumo)"
  read -r f_cpu f_kb f_ms <<<"$(row "$1" floor)"
  read -r a_cpu a_kb a_ms <<<"$(row "$1" audacious)"
  read -r l_cpu l_kb l_ms <<<"$(row "$1" vlc)"
  echo "playing $2 ${seconds} s on Xvfb, median of $rounds: Vellumo ${v_cpu} ms CPU, ${v_kb} kB;" \
    "floor ${f_cpu} ms, ${f_kb} kB; Audacious ${a_cpu} ms, ${a_kb} kB; VLC ${l_cpu} ms, ${l_kb} kB"
  echo "start-up to the windows shown, $2: Vellumo (both windows) ${v_ms} ms; floor ${f_ms} ms;" \
    "Audacious ${a_ms} ms; VLC ${l_ms} ms"
  awk -v a="$v_cpu" -v b="$a_cpu" -v c="$v_kb" -v d="$a_kb" -v e="$v_ms" -v f="$a_ms" \
      -v g="$l_cpu" -v h="$l_kb" -v i="$l_ms" -v j="$f_kb" -v w="$2" \
    'BEGIN {printf "%s, Vellumo to Audacious: CPU %.2f, peak memory %.2f, start-up %.2f; to VLC: CPU %.2f, peak memory %.2f, start-up %.2f; the floor to Audacious: peak memory %.2f\n", w, a / b, c / d, e / f, a / g, c / h, e / i, j / d}'
}

measure demo "$mp3"
measure pages-mp3 "$work/pages/Unit.mp3"
measure pages-m4a "$work/pages-m4a/Unit.m4a"
report demo "the demo"
report pages-mp3 "eight pages, MP3"
report pages-m4a "eight pages, M4A"
measure scans "$work/pages/Unit.mp3" "vellumo scans"
read -r p_cpu p_kb _ <<<"$(row scans vellumo)"
read -r s_cpu s_kb _ <<<"$(row scans scans)"
echo "eight pages turning, Vellumo ${seconds} s on Xvfb, median of $rounds: 300-dpi scans ${s_cpu} ms CPU," \
  "${s_kb} kB; small pages ${p_cpu} ms, ${p_kb} kB"
awk -v a="$s_cpu" -v b="$p_cpu" -v c="$s_kb" -v d="$p_kb" \
  'BEGIN {printf "scans to small pages: CPU %.2f, peak memory %.2f\n", a / b, c / d}'
