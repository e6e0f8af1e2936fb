#!/usr/bin/env bash
# Builds the web page into BUILD_DIR/web and runs the browser tests
# (page_test.js) in headless Chromium with playwright-core from
# BUILD_DIR/web-node (scripts/deps.sh web BUILD_DIR/web-node puts it there).
# Skips (status 77) only when emscripten, Chromium or playwright-core is not
# installed, saying which.
# Usage: page.sh BUILD_DIR BIN_DIR
set -euo pipefail
build_dir=$(cd "${1:?usage: page.sh BUILD_DIR BIN_DIR}" && pwd)
bin_dir=$(cd "${2:?usage: page.sh BUILD_DIR BIN_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
modules=$build_dir/web-node/node_modules

skip() {
  echo "skipped: $1 is not installed (scripts/deps.sh web $build_dir/web-node installs it)"
  exit 77
}
command -v emcc > /dev/null || skip emscripten
command -v chromium > /dev/null || command -v chromium-browser > /dev/null ||
  [ -n "${COLOREADOR_CHROMIUM:-}" ] || skip chromium
[ -d "$modules/playwright-core" ] || skip playwright-core

"$here/../../scripts/web.sh" --build "$build_dir/web" > "$build_dir/web-build.log" 2>&1 ||
  { cat "$build_dir/web-build.log"; exit 1; }
work=$(mktemp -d "$build_dir/web-test.XXXXXX")
NODE_PATH=$modules timeout -k 10 500 node "$here/page_test.js" "$build_dir/web/site" "$bin_dir" "$work"
rm -rf "$work"
