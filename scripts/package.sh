#!/usr/bin/env bash
# Builds Morvic's Debian package with CPack (cmake/Package.cmake): the programs in
# /usr/bin, blank.bmp and the demo game folder in /usr/share/morvic, the launcher's
# desktop entry and icons. Prints the package's path on its last line.
#   scripts/package.sh [BUILD_FOLDER]
# BUILD_FOLDER (default build-package/, a release build of the programs alone) is
# configured when it is not yet, built, and packed; scripts/test.sh packs its own build/.
# Installs what it needs (apt-get; as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}

# dpkg-shlibdeps names the package's dependencies, file tells CPack what to look at.
bash scripts/install-packages.sh dpkg-dev file

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVIC_BUILD_TESTS=OFF -DMORVIC_BUILD_BENCH=OFF \
    >/dev/null
fi
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/morvic_*.deb
log=$(mktemp)
trap 'rm -f "$log"' EXIT
(cd "$build" && cpack -G DEB >"$log" 2>&1) || { cat "$log" >&2; exit 1; }
package=$(ls "$build"/morvic_*.deb)
echo "package.sh: $package"
