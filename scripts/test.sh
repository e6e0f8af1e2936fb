#!/usr/bin/env bash
# Builds and tests everything, in stages; with no argument every stage but
# quick, in this order, and with a stage's name that stage alone:
#   quick  the test build (build-test/), every test but the slow ones
#   unit   the test build with assertions on, every test, the real window
#          under Xvfb and the web page in headless Chromium included (the
#          page built with emscripten into build-test/web/)
#   asan   everything again under AddressSanitizer and
#          UndefinedBehaviorSanitizer (build-asan/), with a longer random-use
#          soak
#   bench  the benchmarks build (build-bench/), not run
#   fuzz   the fuzz targets for a fixed time each (build-fuzz/)
# Each folder has its CMake preset. Exits non-zero on any failure, sanitizer
# report or fuzzer finding.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

build_tests() {
  scripts/deps.sh test
  cmake --preset test > /dev/null
  cmake --build --preset test -j"$jobs"
}

stage_quick() {
  echo "== build and run the quick tests"
  build_tests
  ctest --preset quick
}

stage_unit() {
  echo "== build and test"
  build_tests
  scripts/deps.sh web build-test/web-node
  ctest --preset test -j"$jobs"
}

stage_asan() {
  echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
  scripts/deps.sh test
  cmake --preset asan > /dev/null
  cmake --build --preset asan -j"$jobs"
  local start
  start=$(date +%s)
  SOAK_READINGS=${SOAK_READINGS:-5000000} ctest --preset asan -j"$jobs"
  echo "sanitizer tests took $(($(date +%s) - start)) s"
}

stage_bench() {
  echo "== the benchmarks build"
  scripts/deps.sh bench
  cmake --preset bench > /dev/null
  cmake --build --preset bench -j"$jobs"
}

stage_fuzz() {
  echo "== fuzz"
  FUZZ_SECONDS=${FUZZ_SECONDS:-60} scripts/fuzz.sh
}

stages=(unit asan bench fuzz)
if [ $# -gt 0 ]; then
  case "$1" in
    quick | unit | asan | bench | fuzz) stages=("$1") ;;
    *)
      echo "scripts/test.sh: no stage '$1' (quick, unit, asan, bench or fuzz)" >&2
      exit 2
      ;;
  esac
fi
for stage in "${stages[@]}"; do "stage_$stage"; done
