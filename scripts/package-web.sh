#!/usr/bin/env bash
# Builds the web page and packs it as dist/vellumo-web.zip: the files any static web host serves
# as they are (index.html at the top).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web_build.sh
vellumo_build_web --target vellumo_web
mkdir -p dist
rm -f dist/vellumo-web.zip
(cd build-web/site && python3 -m zipfile -c ../../dist/vellumo-web.zip ./*)
echo "dist/vellumo-web.zip: $(du -k dist/vellumo-web.zip | cut -f1) KB"
