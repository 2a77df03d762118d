#!/usr/bin/env bash
# Runs the end-to-end tests that need a real X server with a window manager (frames, placement)
# on a display of their own: Xvfb with openbox.
#   under_window_manager.sh TEST_PROGRAM
set -euo pipefail
test_program=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Each step waits for the state it needs (a busy machine starts them late), up to a minute, and
# says which never came.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 1200); do "$@" && return 0; sleep 0.05; done
  echo "under_window_manager.sh: $what did not come in a minute" >&2
  exit 1
}

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for "Xvfb's display" test -s "$work/display"
export DISPLAY=:$(<"$work/display")

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is up once it has announced itself on the root window.
wm_announced() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for "openbox's announcement" wm_announced

export QT_QPA_PLATFORM=xcb VELLUMO_E2E_WINDOW_MANAGER=openbox
"$test_program" --gtest_filter='WindowManager.*'
