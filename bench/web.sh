#!/usr/bin/env bash
# The web page's figures in headless Chromium on loopback (web_bench.js): the
# bytes a first visit loads, the first frame after navigation, and the
# program's run for a Colorea press on the adversarial drawings against the
# same run natively (web_reference, a Release build in build-bench/). The page
# is built into build-bench/web/ and playwright-core installed into
# build-bench/web-node/.
# Usage: bench/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh bench
scripts/deps.sh web build-bench/web-node
cmake --preset bench > /dev/null
cmake --build --preset bench -j"$(nproc)" --target web_reference > /dev/null
scripts/web.sh --build build-bench/web > build-bench/web-build.log 2>&1 ||
  { cat build-bench/web-build.log; exit 1; }
reference=build-bench/web-reference
rm -rf "$reference"
mkdir -p "$reference"
build-bench/bin/web_reference "$reference" > "$reference/reference.txt"
NODE_PATH=build-bench/web-node/node_modules node bench/web_bench.js build-bench/web/site "$reference"
