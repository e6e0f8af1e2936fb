#!/usr/bin/env bash
# Builds the web page with emscripten into build-web/site (the page, its
# script and its WebAssembly: a static folder any web server can serve as it
# is) and serves that folder on 127.0.0.1 until Ctrl+C.
# Usage: scripts/web.sh [PORT]        build, then serve on PORT (default 8000)
#        scripts/web.sh --build DIR   only build, into DIR (the page in DIR/site)
#        scripts/web.sh --picture     build, then make the README's picture of
#                                     the page, docs/navegador.png
#        scripts/web.sh --help        print this and exit
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '/^# Usage:/,/--help/s/^# \{0,1\}//p' "$0"; }
build=build-web
port=8000
serve=1
case "${1:-}" in
  --build) build=${2:?usage: scripts/web.sh --build DIR}; serve=0 ;;
  --picture) serve=picture ;;
  --help) usage; exit 0 ;;
  "") ;;
  *[!0-9]*) usage >&2; exit 2 ;;
  *) port=$1 ;;
esac
case "$serve" in
  1) scripts/deps.sh web ;;
  picture) scripts/deps.sh web "$build/node" ;;
esac

# Debian's emcc finds the JavaScript modules Debian ships for it only there,
# whichever node is first on PATH; its prebuilt system libraries are in the
# cache it ships, so EM_CACHE stays as it is.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCOLOREADOR_TESTS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)"
if [ "$serve" = picture ]; then
  NODE_PATH=$build/node/node_modules node scripts/web_picture.js "$build/site" \
    docs/grafos/dodecaedro.col docs/navegador.png
  exit 0
fi
[ "$serve" = 1 ] || exit 0

echo "Coloreador in the browser: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$build/site" "$port"
