#!/usr/bin/env bash
# Builds the Debian package dist/vellumo_VERSION_amd64.deb from this tree with CPack: a release
# build installed under /usr, its dependencies taken from the shared libraries it links. A build
# folder already configured for release may be given to package it as it stands.
#   scripts/package-deb.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
# CPack finds the package's dependencies with file and dpkg-shlibdeps.
vellumo_ensure_packages file dpkg-dev
build=${1:-build-deb}
if [[ $build == build-deb ]]; then
  cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DVELLUMO_TESTS=OFF -DVELLUMO_BENCH=OFF \
    -DVELLUMO_WERROR=ON >/dev/null
fi
# The web page first: the class link's server installs it, to serve it.
source scripts/web_build.sh
vellumo_build_web --target vellumo_web vellumo_site_worker >/dev/null
cmake --build "$build" -j "$(nproc)" --target vellumo vellumo-class vellumo_installed_pages
rm -f dist/vellumo_*_amd64.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls dist/vellumo_*_amd64.deb
