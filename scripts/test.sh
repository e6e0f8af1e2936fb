#!/usr/bin/env bash
# Builds everything with assertions on (build-test/) and runs every test, the
# real-window test under Xvfb and the web page in headless Chromium included
# (the page built with emscripten into build-test/web/); then builds everything again with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs the
# whole suite under them, with a longer random-use soak; then checks that the
# benchmarks build (build-bench/); last, runs the two fuzz targets for a fixed
# time (build-fuzz/). Each folder has its CMake preset.
# Exits non-zero on any failure, sanitizer report or fuzzer finding.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/deps.sh web build-test/web-node
jobs=$(nproc)

echo "== build and test"
cmake --preset test > /dev/null
cmake --build --preset test -j"$jobs"
ctest --preset test -j"$jobs"

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan > /dev/null
cmake --build --preset asan -j"$jobs"
start=$(date +%s)
SOAK_READINGS=${SOAK_READINGS:-5000000} ctest --preset asan -j"$jobs"
echo "sanitizer tests took $(( $(date +%s) - start )) s"

echo "== the benchmarks build"
scripts/deps.sh bench
cmake --preset bench > /dev/null
cmake --build --preset bench -j"$jobs"

echo "== fuzz"
FUZZ_SECONDS=${FUZZ_SECONDS:-60} scripts/fuzz.sh
