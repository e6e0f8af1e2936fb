#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (build-fuzz/), and runs each for FUZZ_SECONDS
# (default 60) on a copy of its seed corpus in fuzz/corpus/, so the corpus in
# the repository does not grow. Exits non-zero on any crash, sanitizer report,
# hang or broken promise; the input that did it, and for the reading fuzzer
# its replay script, are kept in build-fuzz/hallazgos/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh fuzz
seconds=${FUZZ_SECONDS:-60}

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCOLOREADOR_TESTS=OFF -DCOLOREADOR_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" > /dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_lecturas fuzz_guion

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hallazgos=$PWD/build-fuzz/hallazgos
rm -rf "$hallazgos"
mkdir -p "$hallazgos"
status=0
for target in lecturas guion; do
  echo "== fuzz_$target for $seconds s"
  cp -r "fuzz/corpus/$target" "$work/$target"
  log=$work/$target.log
  # Room for some two hundred steps of readings; scripts stay at libFuzzer's guess.
  longitud=()
  [ "$target" = lecturas ] && longitud=(-max_len=1200)
  if ! COLOREADOR_FUZZ_SCRIPT=$hallazgos/lecturas-fallo.txt \
    ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/bin/fuzz_$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    "${longitud[@]}" -artifact_prefix="$hallazgos/$target-" "$work/$target" > "$log" 2>&1; then
    status=1
    tail -n 60 "$log"
    echo "fuzz_$target FAILED; the input is in $hallazgos/"
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$log" | sed "s/^stat::/fuzz_$target: /" || true
done
exit $status
