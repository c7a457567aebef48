#!/usr/bin/env bash
# Installs every Debian package Morvic needs (apt-get only) and builds the programs into
# build/bin: Morvic, MorvicX, MorvicGUI, morvic-inspect, morvic-demo-data, morvic-render and blank.bmp.
# The tests and benchmarks are left to scripts/test.sh, so the demo can start sooner.
# Runs as root, or asks sudo for the install step; the build runs as the calling user.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libegl-mesa0
  qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libstb-dev zlib1g-dev libx11-dev libxtst-dev
  libfreetype-dev libicu-dev
  xvfb xauth xfonts-base x11-utils xdotool imagemagick fonts-dejavu-core
  # Korean names in the launcher: Nanum's faces (10 MB to fetch, 33 MB installed;
  # fonts-noto-cjk would be 57 MB and 91 MB)
  fonts-nanum
  clang libclang-rt-14-dev
  strace
  # the package's test: its desktop entry validated
  desktop-file-utils
)

bash scripts/install-packages.sh "${packages[@]}"

# The benchmarks follow the tests (AUTO), also when build/ was configured with them before.
# Warnings stay warnings, also after scripts/test.sh turned them into errors in build/:
# a newer compiler's new warning must not stop the demo.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVIC_BUILD_TESTS=OFF -DMORVIC_BUILD_BENCH=AUTO \
  -DMORVIC_WERROR=OFF
cmake --build build -j "$(nproc)"
