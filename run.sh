#!/usr/bin/env bash
# Installs what is missing, builds a release build in build/ and starts Vellumo.
#   ./run.sh [ARGUMENTS...]   the desktop program, with its arguments
#   ./run.sh --web [PORT]     the web page, served on http://127.0.0.1:PORT/ (8080)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh

if [[ ${1:-} == --web ]]; then
  source scripts/web_build.sh
  vellumo_build_web --target vellumo_web
  port=${2:-8080}
  echo "Vellumo in a web page: http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
fi

vellumo_ensure_packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"
exec ./build/vellumo "$@"
