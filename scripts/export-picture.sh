#!/usr/bin/env bash
# The README's picture of an exported world in Blender: the demo folder's meadow
# exported by morvic-export and rendered headless by Blender's Cycles into
# docs/export-blender.png. Needs build/ (scripts/setup.sh) and Blender (scripts/test.sh
# installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bin/morvic-demo-data "$work/demo" >/dev/null
build/bin/morvic-export "$work/demo" data/meadow.rsw -o "$work/meadow.glb" >/dev/null
blender -b --factory-startup --python scripts/blender-render.py -- "$work/meadow.glb" "$work/meadow.png" 960 540 32 |
  grep '^morvic-blender:'
cp "$work/meadow.png" docs/export-blender.png
echo "export-picture.sh: docs/export-blender.png"
