#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/: readings, scripts, graph files with
# their layout, drawing files opened) with clang, AddressSanitizer,
# UndefinedBehaviorSanitizer and assertions on (build-fuzz/, the fuzz preset),
# and runs each for FUZZ_SECONDS (default 60) on a copy of its seed corpus in
# fuzz/corpus/, so the corpus in the repository does not grow. Exits non-zero on any crash, sanitizer report,
# hang or broken promise; the input that did it, and for the reading fuzzer
# its replay script, are kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh fuzz
seconds=${FUZZ_SECONDS:-60}

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j"$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings=$PWD/build-fuzz/findings
rm -rf "$findings"
mkdir -p "$findings"
status=0
for target in lecturas guion grafo fichero; do
  echo "== fuzz_$target for $seconds s"
  cp -r "fuzz/corpus/$target" "$work/$target"
  log=$work/$target.log
  # Room for a thousand steps of readings, up to a million readings; the
  # texts stay at libFuzzer's guess.
  max_len=()
  [ "$target" = lecturas ] && max_len=(-max_len=6000)
  if ! COLOREADOR_FUZZ_SCRIPT=$findings/lecturas-fallo.txt \
    ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/bin/fuzz_$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    "${max_len[@]}" -artifact_prefix="$findings/$target-" "$work/$target" > "$log" 2>&1; then
    status=1
    tail -n 60 "$log"
    echo "fuzz_$target FAILED; the input is in $findings/"
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$log" | sed "s/^stat::/fuzz_$target: /" || true
done
exit $status
