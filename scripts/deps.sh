#!/usr/bin/env bash
# Installs with apt-get whatever the build or the tests need and is missing.
# `web` is the web page's toolchain and browser; given a folder, also the
# browser driver of the page's tests and benchmark, from npm, into
# FOLDER/node_modules (as tests/web/package-lock.json pins it).
# Usage: scripts/deps.sh run|package|test|fuzz|bench|web [FOLDER]
set -euo pipefail

run_packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev)
package_packages=(dpkg-dev)
test_packages=(libgtest-dev xvfb xdotool x11-apps x11-utils openbox picosat python3
  "${package_packages[@]}" desktop-file-utils appstream groff-base lintian)
fuzz_packages=(clang libclang-rt-14-dev libfuzzer-14-dev)
bench_packages=(libbenchmark-dev libcadical-dev python3-networkx python3-numpy python3-scipy)
web_packages=(emscripten chromium python3)

packages=("${run_packages[@]}")
[ "${1:-run}" = package ] && packages+=("${package_packages[@]}")
[ "${1:-run}" = test ] && packages+=("${test_packages[@]}")
[ "${1:-run}" = fuzz ] && packages+=("${fuzz_packages[@]}")
[ "${1:-run}" = bench ] && packages+=("${bench_packages[@]}")
[ "${1:-run}" = web ] && packages+=("${web_packages[@]}")

# The driver goes where the tests look for it, apart from the sources.
install_driver() {
  local folder=$1 lock
  lock="$(cd "$(dirname "$0")/.." && pwd)/tests/web/package-lock.json"
  if [ -f "$folder/package-lock.json" ] && cmp -s "$lock" "$folder/package-lock.json" &&
    [ -d "$folder/node_modules/playwright-core" ]; then
    return 0
  fi
  mkdir -p "$folder"
  cp "$(dirname "$lock")/package.json" "$lock" "$folder/"
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
finish() {
  if [ "${1:-run}" = web ] && [ -n "${2:-}" ]; then install_driver "$2"; fi
  exit 0
}
[ ${#missing[@]} -eq 0 ] && finish "$@"

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
finish "$@"
