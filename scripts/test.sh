#!/usr/bin/env bash
# Builds everything and runs every test, the real-window test under Xvfb
# included; then builds everything again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole suite under them, with a
# longer random-use soak; then checks that the benchmarks build; last, runs
# the two fuzz targets for a fixed time.
# Exits non-zero on any failure, sanitizer report or fuzzer finding.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOLOREADOR_TESTS=ON > /dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOLOREADOR_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" > /dev/null
cmake --build build-asan -j"$jobs"
start=$(date +%s)
SOAK_READINGS=${SOAK_READINGS:-5000000} \
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 1500
echo "sanitizer tests took $(( $(date +%s) - start )) s"

echo "== the benchmarks build"
scripts/deps.sh bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCOLOREADOR_BENCH=ON > /dev/null
cmake --build build-bench -j"$jobs" --target colouring_bench colouring_adversary redraw_bench

echo "== fuzz"
FUZZ_SECONDS=${FUZZ_SECONDS:-60} scripts/fuzz.sh
