#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test; packages
# it for Debian and checks the package installed and removed; then builds the toolkit-free core
# alone under AddressSanitizer and UndefinedBehaviorSanitizer, without Qt, and runs its tests too;
# runs the bad-input suite on the whole program under the sanitizers; cross-builds the core for
# Windows and runs its tests under wine; builds the web page with emscripten, runs the core's tests
# under node and the page's in headless chromium; and runs each fuzz target for FUZZ_SECONDS (30).
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
vellumo_ensure_packages clang libclang-rt-14-dev espeak-ng libespeak-ng-dev sox bc nodejs \
  festival festvox-us-slt-hts festvox-kallpc16k festvox-kdlpc16k \
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly

jobs=$(nproc)

echo "== normal build, every test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELLUMO_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the Debian package: built, checked, installed, run and removed"
scripts/package-deb.sh build
scripts/check-deb.sh dist/vellumo_*_amd64.deb

echo "== core alone, no Qt, ASan + UBSan"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELLUMO_WITH_QT=OFF \
  -DVELLUMO_SANITIZE=ON -DVELLUMO_BENCH=OFF -DVELLUMO_WERROR=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== whole program, ASan + UBSan: bad input on the real windows"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELLUMO_SANITIZE=ON -DVELLUMO_BENCH=OFF \
  -DVELLUMO_WERROR=ON
cmake --build build-asan -j "$jobs" --target test_e2e
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan.supp" \
  build-asan/tests/e2e/test_e2e \
  --gtest_filter='*BadInput*:Names.*:Lesson.*:Robustness.*:PlayWindowTest.*:AutomaticLines.*:TimingEditor.*:Dictation.*:Shadowing.*'

echo "== Windows: core and Vellumo.exe cross-built with mingw-w64, tested under wine"
vellumo_ensure_packages g++-mingw-w64-x86-64-posix wine wine64 nsis
source scripts/wine_env.sh
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DVELLUMO_WITH_QT=OFF -DVELLUMO_BENCH=OFF -DVELLUMO_TESTS=ON -DVELLUMO_WERROR=ON
cmake --build build-windows -j "$jobs"
vellumo_wine_env build-windows
trap 'wineserver -k 2>/dev/null || true' EXIT
vellumo_wine_desktop build-windows
ctest --test-dir build-windows --output-on-failure -LE display
# The end-to-end run needs a display: a virtual one of its own.
display=:$(( 500 + RANDOM % 400 ))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null || true' EXIT
# Up once it answers; a busy machine starts it late.
for _ in $(seq 600); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display ctest --test-dir build-windows --output-on-failure -L display
echo "== Windows: the zip and the installer, installed, run and uninstalled under wine"
scripts/package-windows.sh build-windows
DISPLAY=$display scripts/check-windows-installer.sh dist/Vellumo-setup.exe build-windows
kill $xvfb
wineserver -k || true
trap - EXIT

echo "== the web page: the core's tests under node, the page's in headless chromium"
source scripts/web_build.sh
vellumo_ensure_packages chromium
vellumo_build_web
ctest --test-dir build-web --output-on-failure -j "$jobs"

echo "== fuzzing"
fuzz/run.sh "${FUZZ_SECONDS:-30}"
echo "== all tests passed"
