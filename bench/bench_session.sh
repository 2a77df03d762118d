# What the desktop benches run their programs in, sourced by them: a real X display (Xvfb) and a
# PulseAudio server of the bench's own whose only output is a null sink. It takes samples at the
# pace a sound card does, as on a learner's desktop. ALSA's "null" device does not: it has no
# clock and takes sound as fast as it is written, so a player either decodes the whole recording
# in a burst or, waiting on the device, spins a core. Both end with the bench (bench_session_end).
#   bench_session_start WORK
bench_session_start() {
  local work=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  bench_xvfb_pid=$!
  for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"

  mkdir -m 755 "$work/pulse"
  printf '%s\n' 'load-module module-null-sink sink_name=silence' \
    'load-module module-native-protocol-unix auth-anonymous=1 socket='"$work/pulse/native" \
    'set-default-sink silence' >"$work/pulse.pa"
  XDG_RUNTIME_DIR="$work/pulse" HOME="$work/pulse" pulseaudio -n -F "$work/pulse.pa" \
    --exit-idle-time=-1 --disallow-exit --use-pid-file=no >/dev/null 2>&1 &
  bench_pulse_pid=$!
  for _ in $(seq 50); do [[ -S $work/pulse/native ]] && break; sleep 0.1; done
  chmod 777 "$work/pulse/native"
  export PULSE_SERVER="unix:$work/pulse/native"
  unset ALSA_CONFIG_PATH QT_QPA_PLATFORM
}

bench_session_end() {
  [[ -n ${bench_pulse_pid:-} ]] && kill "$bench_pulse_pid" 2>/dev/null
  [[ -n ${bench_xvfb_pid:-} ]] && kill "$bench_xvfb_pid" 2>/dev/null
  return 0
}
