#!/usr/bin/env bash
# The class link under a class's load: PUPILS (60) each send a 10 s take and its result at the
# same moment to vellumo-class on loopback; the answer times and what was stored.
#   bench/class_server.sh [PUPILS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
vellumo_ensure_packages nodejs
cmake --build build --target vellumo-class >/dev/null
node bench/class_server.mjs build/vellumo-class samples/demo "${1:-60}"
