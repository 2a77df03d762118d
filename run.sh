#!/usr/bin/env bash
# Installs what is missing, builds a release build in build/ and starts Vellumo.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
vellumo_ensure_packages

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"
exec ./build/vellumo "$@"
