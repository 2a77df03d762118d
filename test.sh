#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test; then
# builds the toolkit-free core alone under AddressSanitizer and UndefinedBehaviorSanitizer, without
# Qt, and runs its tests too; runs the bad-input suite on the whole program under the sanitizers;
# cross-builds the core for Windows and runs its tests under wine; and runs each fuzz target for
# FUZZ_SECONDS (30). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
vellumo_ensure_packages clang libclang-rt-14-dev

jobs=$(nproc)

echo "== normal build, every test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELLUMO_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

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
  --gtest_filter='*BadInput*:Names.*:Lesson.*:Robustness.*:PlayWindowTest.*'

echo "== Windows: the core cross-built with mingw-w64, its tests under wine"
vellumo_ensure_packages g++-mingw-w64-x86-64-posix wine wine64
source scripts/wine_env.sh
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DVELLUMO_WITH_QT=OFF -DVELLUMO_BENCH=OFF -DVELLUMO_WERROR=ON
cmake --build build-windows -j "$jobs"
vellumo_wine_env build-windows
ctest --test-dir build-windows --output-on-failure -j "$jobs"

echo "== fuzzing"
fuzz/run.sh "${FUZZ_SECONDS:-30}"
echo "== all tests passed"
