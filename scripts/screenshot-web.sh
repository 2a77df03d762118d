#!/usr/bin/env bash
# Builds the web page and saves its wide and phone layouts in docs/ (headless chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web_build.sh
vellumo_ensure_packages chromium
vellumo_build_web --target vellumo_web >/dev/null
node scripts/screenshot-web.mjs build-web/site docs
