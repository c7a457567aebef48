#!/usr/bin/env bash
# Starts Morvic on the bundled demo game folder. Needs scripts/setup.sh to have run.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/bin
demo=$bin/demo

if [ -x "$bin/morvic-demo-data" ] && [ ! -d "$demo/data" ]; then
  "$bin/morvic-demo-data" "$demo"
fi
# The launcher opens on the demo folder whatever Morvic.ini holds; the folder in its
# path box when it closes is what Morvic.ini keeps.
if [ -x "$bin/MorvicGUI" ]; then
  if [ -d "$demo/data" ]; then
    exec "$bin/MorvicGUI" "$(cd "$demo" && pwd)/"
  fi
  exec "$bin/MorvicGUI"
fi
# Without the launcher: the viewer on the first demo world, through torlund.arg.
world=$(ls "$demo"/data/*.rsw 2>/dev/null | head -n 1 || true)
folder=$(cd "$demo" 2>/dev/null && pwd || pwd)
printf '%s/\r\n%s\r\n' "$folder" "$(cd "$(dirname "${world:-$folder/none.rsw}")" && pwd)/$(basename "${world:-none.rsw}")" > "$bin/torlund.arg"
cd "$bin" && exec ./Morvic
