#!/usr/bin/env bash
# Makes the README's pictures from the scripts in docs/ with the replay tool,
# and two standard graphs of docs/grafos/ drawn by coloreador-draw and coloured.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake --preset run > /dev/null
cmake --build --preset run -j"$(nproc)"
for script in docs/*.txt; do
  build-run/bin/coloreador-replay "$script" --png "${script%.txt}.png"
done
colorea='mouse 312 425 1
mouse 312 425 0'
for graph in dodecaedro myciel3; do
  { build-run/bin/coloreador-draw "docs/grafos/$graph.col"; echo "$colorea"; } |
    build-run/bin/coloreador-replay - --png "docs/grafos/$graph.png"
done
