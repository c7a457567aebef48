#!/usr/bin/env bash
# Makes the README's screenshots under Xvfb: docs/demo-launcher.png (MorvicGUI
# listing the demo folder), docs/demo-meadow.png and docs/demo-ruins.png (the
# demo worlds as Morvic first shows them). They come from the end-to-end tests
# that check the demo worlds (tests/e2e/DemoWorldsTest.cpp), so the pictures in
# the docs are the ones the tests look at. docs/demo-meadow-game-look.png is the
# meadow started with --game-look (tests/e2e/GameLookTest.cpp); docs/demo-meadow-views.png
# the meadow with F7, F8 and F9 on (tests/e2e/MapViewKeysTest.cpp);
# docs/render-demo-models.png is morvic-render's contact sheet of the demo's models;
# docs/windows-launcher.png is MorvicGUI.exe under Wine on the demo folder
# (tests/wine/WindowsLauncherTest.cpp), when scripts/windows.sh has built it.
#
#   scripts/screenshots.sh                       screenshots only
#   scripts/screenshots.sh --update-references   also rewrites tests/reference/demo-*.png,
#                                                the pictures those tests compare with;
#                                                look at them before committing
#
# Uses the build in build/ (or $MORVIC_BUILD_DIR), with its tests turned on as
# scripts/test.sh does; needs scripts/setup.sh to have run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MORVIC_BUILD_DIR:-build}
update=0
for argument in "$@"; do
  case $argument in
    --update-references) update=1 ;;
    *) echo "usage: $0 [--update-references]" >&2; exit 2 ;;
  esac
done

# scripts/setup.sh builds the programs only; the pictures come from an end-to-end test.
cmake --preset default -B "$build" >/dev/null
targets=(Morvic MorvicX morvic-demo-data morvic-render morvic_e2e_tests morvic_wine_tests)
if cmake --build "$build" --target help 2>/dev/null | grep -q '\bMorvicGUI\b'; then targets+=(MorvicGUI); fi
cmake --build "$build" --target "${targets[@]}"

mkdir -p docs tests/reference
MORVIC_SAVE_SCREENSHOTS="$PWD/docs" MORVIC_UPDATE_REFERENCES=$update \
  "$build/bin/morvic_e2e_tests" --gtest_filter='Demo*:GameLook.TheOptionStartsWithTheGameLook:MapViewKeys.*'

if [ -f build-windows/bin/MorvicGUI.exe ]; then
  MORVIC_SAVE_SCREENSHOTS="$PWD/docs" "$build/bin/morvic_wine_tests" --gtest_filter='WindowsLauncherTest.*'
fi

sheet=$(mktemp -d)
trap 'rm -rf "$sheet"' EXIT
"$build/bin/morvic-demo-data" "$sheet/demo" >/dev/null
(cd "$build/bin" && ./morvic-render "$sheet/demo" --all models -o "$sheet/models")
cp "$sheet/models/sheet.png" docs/render-demo-models.png
ls -l docs/demo-*.png docs/render-demo-models.png
ls -l docs/windows-*.png 2>/dev/null || true
