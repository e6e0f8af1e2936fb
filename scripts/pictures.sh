#!/usr/bin/env bash
# Makes the README's pictures from the scripts in docs/ with the replay tool.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake --preset run > /dev/null
cmake --build --preset run -j"$(nproc)"
for script in docs/*.txt; do
  build-run/bin/coloreador-replay "$script" --png "${script%.txt}.png"
done
