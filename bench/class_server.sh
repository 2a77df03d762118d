#!/usr/bin/env bash
# The class link under a class's load and under attack (bench/class_server.mjs): PUPILS (300)
# hand in at once, 60 phones open the page (the web build's, when there is one), then slow, idle
# and flooding connections, each row held or broke.
#   bench/class_server.sh [PUPILS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
vellumo_ensure_packages nodejs
cmake --build build --target vellumo-class >/dev/null
node bench/class_server.mjs build/vellumo-class samples/demo "${VELLUMO_SITE:-build-web/site}" \
  "${1:-300}"
