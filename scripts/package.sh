#!/usr/bin/env bash
# Builds the Debian package, build-deb/coloreador_VERSION_ARCH.deb, with the
# compiler and linker flags Debian builds its own packages with, every
# hardening feature on. Install it with:
#   sudo apt-get install ./build-deb/coloreador_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCOLOREADOR_TESTS=OFF -DCOLOREADOR_POPCNT=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build build-deb -j"$(nproc)"
(cd build-deb && cpack -G DEB)
