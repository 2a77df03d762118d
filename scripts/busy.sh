#!/usr/bin/env bash
# Runs a command with every core kept busy beside it, as on a loaded machine: a busy loop a core
# at the command's own priority, ended with the command. Exits with the command's status.
#   scripts/busy.sh COMMAND [ARGUMENTS...]
set -uo pipefail
loops=()
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  loops+=($!)
done
trap 'kill "${loops[@]}" 2>/dev/null' EXIT
"$@"
