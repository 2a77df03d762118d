#!/usr/bin/env bash
# Builds Vellumo.exe for Windows and packs it with the demo lesson: dist/Vellumo-windows.zip.
# Unzipped anywhere, a double-click on Vellumo.exe starts it in the demo lesson's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
vellumo_ensure_packages g++-mingw-w64-x86-64-posix dpkg-dev
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DVELLUMO_WITH_QT=OFF -DVELLUMO_BENCH=OFF
cmake --build build-windows -j "$(nproc)" --target Vellumo speech_model
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir -p "$staging/Vellumo"
cp build-windows/Vellumo.exe "$staging/Vellumo/"
# The speech model the program finds its words with, beside it.
cp -r build-windows/speech "$staging/Vellumo/speech"
cp -r samples/demo "$staging/Vellumo/demo"
mkdir -p dist
rm -f dist/Vellumo-windows.zip
(cd "$staging" && python3 -m zipfile -c "$OLDPWD/dist/Vellumo-windows.zip" Vellumo)
echo "saved dist/Vellumo-windows.zip ($(du -h dist/Vellumo-windows.zip | cut -f1))"
