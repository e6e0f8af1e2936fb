#!/usr/bin/env bash
# Reruns the adversarial search on a Release build in build-bench/: SECONDS
# (default 600) of search, half among four-colourable drawings and half among
# refused ones; the drawings slower than the worst kept in
# bench/adversarial_colourable.txt and bench/adversarial_refused.txt are
# appended to them. Further arguments go to colouring_adversary (--seed N,
# --dry-run).
# Usage: bench/adversary.sh [SECONDS [ARGS...]]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh bench
cmake --preset bench > /dev/null
cmake --build --preset bench -j6 --target colouring_adversary > /dev/null
exec build-bench/bin/colouring_adversary --seconds "${1:-600}" "${@:2}"
