#!/usr/bin/env bash
# Installs what is missing, builds a release build in build/ and starts Vellumo.
#   ./run.sh [ARGUMENTS...]   the desktop program, with its arguments
#   ./run.sh --web [PORT]     the web page, served on http://127.0.0.1:PORT/ (8080)
#   ./run.sh --class [PORT]   the class link's server with a demo class, on https://127.0.0.1:PORT/
#                             (8443)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh

if [[ ${1:-} == --class ]]; then
  # The class link on this machine, with a demo class: its store, certificate and shelf (the demo
  # lesson) in build/class-demo.
  vellumo_ensure_packages
  source scripts/web_build.sh
  vellumo_build_web --target vellumo_web vellumo_site_worker
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
  cmake --build build -j "$(nproc)" --target vellumo-class
  demo=build/class-demo
  mkdir -p "$demo/shelf/Demo book"
  cp -n samples/demo/*.mp3 samples/demo/*.lrc "$demo/shelf/Demo book/"
  cp -rn "samples/demo/At the Library" "$demo/shelf/Demo book/"
  port=${2:-8443}
  echo "The class link: https://127.0.0.1:$port/ (the teacher's page: https://127.0.0.1:$port/class.html)"
  exec ./build/vellumo-class --data "$demo/data" --shelf "$demo/shelf" --site build-web/site \
    --address 127.0.0.1 --port "$port" --demo
fi

if [[ ${1:-} == --web ]]; then
  source scripts/web_build.sh
  vellumo_build_web --target vellumo_web
  port=${2:-8080}
  echo "Vellumo in a web page: http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
fi

vellumo_ensure_packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"
exec ./build/vellumo "$@"
