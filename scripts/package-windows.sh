#!/usr/bin/env bash
# Builds Vellumo.exe for Windows and packs it with its speech model and the demo lesson, twice:
# dist/Vellumo-windows.zip (unzipped anywhere, a double-click on Vellumo.exe starts it in the demo
# lesson's folder) and dist/Vellumo-setup.exe (installs it for the user alone, no administrator
# rights: a Start-menu entry, "Open with" for recordings and lesson texts, an uninstaller).
#   scripts/package-windows.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
vellumo_ensure_packages g++-mingw-w64-x86-64-posix dpkg-dev nsis
build=${1:-build-windows}
if [[ $build == build-windows ]]; then
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DVELLUMO_WITH_QT=OFF -DVELLUMO_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target Vellumo speech_model
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir -p "$staging/Vellumo"
cp "$build/Vellumo.exe" "$staging/Vellumo/"
# The speech model the program finds its words with, beside it.
cp -r "$build/speech" "$staging/Vellumo/speech"
cp -r samples/demo "$staging/Vellumo/demo"
mkdir -p dist
rm -f dist/Vellumo-windows.zip dist/Vellumo-setup.exe
(cd "$staging" && python3 -m zipfile -c "$OLDPWD/dist/Vellumo-windows.zip" Vellumo)
version=$(sed -n 's/^project(Vellumo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
makensis -V2 -DSTAGING="$staging/Vellumo" -DICON="$PWD/resources/vellumo.ico" \
  -DOUT="$PWD/dist/Vellumo-setup.exe" -DVERSION="$version" win32/installer/vellumo.nsi
echo "saved dist/Vellumo-windows.zip ($(du -h dist/Vellumo-windows.zip | cut -f1))" \
  "and dist/Vellumo-setup.exe ($(du -h dist/Vellumo-setup.exe | cut -f1))"
