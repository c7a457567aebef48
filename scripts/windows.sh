#!/usr/bin/env bash
# Builds the Windows programs with Debian's MinGW-w64 into build-windows/ and packs
# build-windows/Morvic-windows-x64.zip: Morvic.exe, MorvicX.exe, MorvicGUI.exe,
# blank.bmp, the demo game folder and README-windows.txt.
#   --tests   also builds the programs the tests under Wine run (the readers'
#             tests morvic_gamedata_tests.exe, the window probe), with warnings
#             as errors, as scripts/test.sh wants them
# Installs what it needs (apt-get; as root, or through sudo). The demo game folder
# comes from the Linux build's generator, built here when scripts/setup.sh has not.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
for argument in "$@"; do
  case "$argument" in
    --tests) tests=ON ;;
    *) echo "windows.sh: unknown option $argument" >&2; exit 2 ;;
  esac
done

# wine and wine64 run the programs and their tests (fonts-wine gives them the
# system's fonts); the build needs only the compiler and zlib.
packages=(g++-mingw-w64-x86-64 libz-mingw-w64-dev wine wine64 fonts-wine cmake ninja-build python3)
bash scripts/install-packages.sh "${packages[@]}"

jobs=$(nproc)
# CMakePresets.json's windows. The real game files the readers' tests read are where
# the environment names them, else where the build looks by default (cmake/WindowsBuild.cmake
# gives the tests their path as Wine's Z: drive shows it).
realdata=(-UMORVIC_REALDATA_DIR)
[ -n "${MORVIC_REALDATA_DIR:-}" ] && realdata=("-DMORVIC_REALDATA_DIR=$MORVIC_REALDATA_DIR")
cmake --preset windows -DMORVIC_BUILD_TESTS="$tests" -DMORVIC_WERROR="$tests" "${realdata[@]}" >/dev/null
cmake --build --preset windows -j "$jobs"

# The demo game folder, made by the Linux generator as scripts/demo.sh makes it.
if [ ! -x build/bin/morvic-demo-data ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$jobs" --target morvic-demo-data
fi
demo=build-windows/demo
rm -rf "$demo"
build/bin/morvic-demo-data "$demo" >/dev/null

python3 - build-windows <<'PY'
import os, sys, zipfile
build = sys.argv[1]
bin_dir = os.path.join(build, "bin")
archive = os.path.join(build, "Morvic-windows-x64.zip")
top = "Morvic"
with zipfile.ZipFile(archive + ".part", "w", zipfile.ZIP_DEFLATED) as zip_file:
    for name in ("Morvic.exe", "MorvicX.exe", "MorvicGUI.exe", "blank.bmp"):
        zip_file.write(os.path.join(bin_dir, name), f"{top}/{name}")
    # Windows line ends for the text a Windows user opens.
    text = open("assets/README-windows.txt", encoding="utf-8").read().replace("\r\n", "\n").replace("\n", "\r\n")
    zip_file.writestr(f"{top}/README-windows.txt", text)
    demo = os.path.join(build, "demo")
    for folder, folders, files in os.walk(demo):
        folders.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            # Names go in as UTF-8 (the Korean water folder): zipfile marks them so.
            inside = os.path.relpath(path, demo).replace(os.sep, "/")
            zip_file.write(path, f"{top}/demo/{inside}")
os.replace(archive + ".part", archive)
print(f"windows.sh: {archive}")
PY
