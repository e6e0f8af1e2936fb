#!/usr/bin/env bash
# Makes the README's pictures from the scripts in docs/ with the replay tool.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build > /dev/null
cmake --build build -j"$(nproc)" --target coloreador-replay
for script in docs/*.txt; do
  build/bin/coloreador-replay "$script" --png "${script%.txt}.png"
done
