#!/usr/bin/env bash
# Installs every Debian package Morvic needs (apt-get only) and builds the programs into
# build/bin: Morvic, MorvicX, MorvicGUI, morvic-inspect, morvic-demo-data, morvic-render, morvic-export
# and blank.bmp.
# The tests and benchmarks are left to scripts/test.sh, so the demo can start sooner: build/
# is configured as the tests want it, and scripts/test.sh compiles only what is left.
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
  # morvic-export writes glTF through tinygltf; its tests read the files back with Assimp
  # and check them with the Khronos validator (npm, installed into build/npm by the tests)
  libtinygltf-dev assimp-utils
)

bash scripts/install-packages.sh "${packages[@]}"
# npm for the glTF validator the tests install; a machine with Node.js from elsewhere has it already.
command -v npm >/dev/null || bash scripts/install-packages.sh nodejs npm

# build/ is CMakePresets.json's default, whose programs' warnings stay warnings: a newer
# compiler's new warning must not stop the demo (the tests' own code, which scripts/test.sh
# builds, has them as errors).
cmake --preset default
cmake --build --preset programs -j "$(nproc)"
