# Builds the web page into build-web/site (and the core's tests for node). Sourced by run.sh,
# test.sh and package-web.sh.
source "$(dirname "${BASH_SOURCE[0]}")/ensure_packages.sh"

vellumo_build_web() {
  # ffmpeg, lame and sox make the click recordings the page's tests listen to.
  vellumo_ensure_packages emscripten node-acorn nodejs dpkg-dev ffmpeg lame sox
  export NODE_PATH=/usr/share/nodejs
  cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR=node -DCMAKE_BUILD_TYPE=MinSizeRel -DVELLUMO_WITH_QT=OFF \
    -DVELLUMO_BENCH=OFF -DVELLUMO_WERROR=ON
  cmake --build build-web -j "$(nproc)" "$@"
}
