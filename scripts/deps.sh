#!/usr/bin/env bash
# Installs with apt-get whatever the build or the tests need and is missing.
# Usage: scripts/deps.sh run|package|test|fuzz|bench
set -euo pipefail

run_packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev)
package_packages=(dpkg-dev)
test_packages=(libgtest-dev xvfb xdotool x11-apps x11-utils openbox picosat python3
  "${package_packages[@]}" desktop-file-utils appstream groff-base lintian)
fuzz_packages=(clang libclang-rt-14-dev libfuzzer-14-dev)
bench_packages=(libbenchmark-dev libcadical-dev python3-networkx python3-numpy python3-scipy)

packages=("${run_packages[@]}")
[ "${1:-run}" = package ] && packages+=("${package_packages[@]}")
[ "${1:-run}" = test ] && packages+=("${test_packages[@]}")
[ "${1:-run}" = fuzz ] && packages+=("${fuzz_packages[@]}")
[ "${1:-run}" = bench ] && packages+=("${bench_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
