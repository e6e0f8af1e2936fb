#!/usr/bin/env bash
# The include check of cmake/layers.cmake on a small tree of two layers: an
# include pointing up a layer fails, quoted or in angle brackets; one pointing
# down, or at a header outside the project, passes.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/low" "$work/high"
echo '#pragma once' > "$work/low/a.h"
echo '#pragma once' > "$work/high/b.h"
cat > "$work/map.cmake" <<MAP
set(LAYER_ROOT $work)
set(LAYER_TARGETS low high)
set(LAYER_SOURCES_low low/a.cpp low/a.h)
set(LAYER_ALLOWED_low low)
set(LAYER_SOURCES_high high/b.cpp high/b.h)
set(LAYER_ALLOWED_high high low)
MAP
check() {  # expected status, then the includes of low/a.cpp and high/b.cpp
  printf '%b' "$2" > "$work/low/a.cpp"
  printf '%b' "$3" > "$work/high/b.cpp"
  local status=0 output
  output=$(cmake -DMAP="$work/map.cmake" -DSTAMP="$work/stamp" -P "$source_dir/cmake/layers.cmake" 2>&1) || status=$?
  if [ "$1" = pass ] && [ $status -ne 0 ]; then echo "FAIL: refused $2 | $3: $output"; exit 1; fi
  if [ "$1" = fail ] && [ $status -eq 0 ]; then echo "FAIL: accepted $2 | $3"; exit 1; fi
  if [ "$1" = fail ] && ! grep -q 'low/a.cpp: includes high/b.h of high, a layer low does not link' <<< "$output"; then
    echo "FAIL: the message does not name the include: $output"; exit 1
  fi
  return 0
}
check pass '#include "low/a.h"\n#include <vector>\n' '#include "low/a.h"\n#include <low/a.h>\n#include <gtest/gtest.h>\n'
check fail '#include "high/b.h"\n' ''
check fail '#include <high/b.h>\n' ''
check fail '  #  include   <high/b.h>  // spaced\n' ''
echo "layers: every case as expected"
