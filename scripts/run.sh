#!/usr/bin/env bash
# Builds the program (and the replay tool) in build-run/ and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake --preset run > /dev/null
cmake --build --preset run -j"$(nproc)"
exec build-run/bin/coloreador
