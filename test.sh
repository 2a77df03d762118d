#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test, in
# stages, each of which installs what it needs and can be run alone:
#   native    the normal build in build/, every test
#   deb       the Debian package: built, checked, installed, run and removed
#   sanitize  the toolkit-free core alone, without Qt, under ASan + UBSan, with its tests
#   asan-e2e  the bad-input suite on the whole program under the sanitizers
#   windows   the core and Vellumo.exe cross-built with mingw-w64, tested under wine (a display
#             of its own for the end-to-end run), the zip and the installer
#   web       the web page with emscripten: the core's tests under node, the page's in headless
#             chromium
#   fuzz      each fuzz target for FUZZ_SECONDS (30)
#   ./test.sh            every stage, in this order
#   ./test.sh STAGE...   those stages alone, e.g. ./test.sh windows web
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh

jobs=$(nproc)
stages=(native deb sanitize asan-e2e windows web fuzz)
# The tests' spoken and click recordings are made with these in every build but the web page's.
fixture_packages=(espeak-ng sox bc festival festvox-us-slt-hts festvox-kallpc16k festvox-kdlpc16k
  ffmpeg lame)
# The decoders the desktop program's tests play recordings with.
player_packages=(gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly)

# The normal build's folder, build/, configured.
configure_normal_build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELLUMO_WERROR=ON
}

stage_native() {
  echo "== normal build, every test"
  vellumo_ensure_packages "${fixture_packages[@]}" "${player_packages[@]}" libespeak-ng-dev nodejs
  configure_normal_build
  cmake --build build -j "$jobs"
  ctest --test-dir build --output-on-failure -j "$jobs"
}

stage_deb() {
  echo "== the Debian package: built, checked, installed, run and removed"
  # Packaged from the normal build, which CPack builds whole first: the tests' recordings too.
  vellumo_ensure_packages "${fixture_packages[@]}" libespeak-ng-dev
  [[ -f build/CMakeCache.txt ]] || configure_normal_build
  scripts/package-deb.sh build
  scripts/check-deb.sh dist/vellumo_*_amd64.deb
}

stage_sanitize() {
  echo "== core alone, no Qt, ASan + UBSan"
  vellumo_ensure_packages "${fixture_packages[@]}" nodejs
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELLUMO_WITH_QT=OFF \
    -DVELLUMO_SANITIZE=ON -DVELLUMO_BENCH=OFF -DVELLUMO_WERROR=ON
  cmake --build build-sanitize -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
}

stage_asan_e2e() {
  echo "== whole program, ASan + UBSan: bad input on the real windows"
  vellumo_ensure_packages "${fixture_packages[@]}" "${player_packages[@]}"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELLUMO_SANITIZE=ON -DVELLUMO_BENCH=OFF \
    -DVELLUMO_WERROR=ON
  cmake --build build-asan -j "$jobs" --target test_e2e
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan.supp" \
    build-asan/tests/e2e/test_e2e \
    --gtest_filter='*BadInput*:Names.*:Lesson.*:Robustness.*:PlayWindowTest.*:AutomaticLines.*:TimingEditor.*:Dictation.*:Shadowing.*'
}

stage_windows() {
  echo "== Windows: core and Vellumo.exe cross-built with mingw-w64, tested under wine"
  vellumo_ensure_packages "${fixture_packages[@]}" g++-mingw-w64-x86-64-posix wine wine64 nsis
  source scripts/wine_env.sh
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DVELLUMO_WITH_QT=OFF -DVELLUMO_BENCH=OFF -DVELLUMO_TESTS=ON -DVELLUMO_WERROR=ON
  cmake --build build-windows -j "$jobs"
  vellumo_wine_env build-windows
  trap 'wineserver -k 2>/dev/null || true' EXIT
  vellumo_wine_desktop build-windows
  ctest --test-dir build-windows --output-on-failure -LE display
  # The end-to-end run needs a display: a virtual one of its own.
  local display=:$(( 500 + RANDOM % 400 ))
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
}

stage_web() {
  echo "== the web page: the core's tests under node, the page's in headless chromium"
  source scripts/web_build.sh
  # The page's practice and class tests speak their takes as the fixtures are spoken.
  vellumo_ensure_packages "${fixture_packages[@]}" chromium
  vellumo_build_web
  # The page's class test talks to the desktop build's class server.
  configure_normal_build
  cmake --build build -j "$jobs" --target vellumo-class
  ctest --test-dir build-web --output-on-failure -j "$jobs"
}

stage_fuzz() {
  echo "== fuzzing"
  vellumo_ensure_packages clang libclang-rt-14-dev
  fuzz/run.sh "${FUZZ_SECONDS:-30}"
}

chosen=("$@")
[[ ${#chosen[@]} -gt 0 ]] || chosen=("${stages[@]}")
for stage in "${chosen[@]}"; do
  if [[ " ${stages[*]} " != *" $stage "* ]]; then
    echo "test.sh: no stage '$stage'; the stages: ${stages[*]}" >&2
    exit 2
  fi
done
for stage in "${chosen[@]}"; do
  "stage_${stage//-/_}"
done
if [[ $# -eq 0 ]]; then echo "== all tests passed"; else echo "== passed: ${chosen[*]}"; fi
