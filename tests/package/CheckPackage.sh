#!/usr/bin/env bash
# Morvic's Debian package as a user meets it, without installing it: unpacked into
# a temporary root (dpkg-deb -x), every program run from there (--help; a picture of
# a demo world by morvic-render, without a display), the launcher's desktop entry
# validated, and the launcher, with nothing saved, listing the demo folder installed
# beside it. Usage: tests/package/CheckPackage.sh PACKAGE.deb
set -euo pipefail
package=${1:?usage: CheckPackage.sh PACKAGE.deb}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

Fail() {
  echo "CheckPackage.sh: $*" >&2
  exit 1
}

dpkg-deb -x "$package" "$root"
bin=$root/usr/bin
share=$root/usr/share
for program in Morvic MorvicX MorvicGUI morvic-inspect morvic-render morvic-demo-data; do
  [ -x "$bin/$program" ] || Fail "usr/bin/$program is missing"
  "$bin/$program" --help >"$root/help" 2>&1 || Fail "$program --help failed: $(cat "$root/help")"
  grep -qi usage "$root/help" || Fail "$program --help printed no usage"
done
[ -f "$share/morvic/blank.bmp" ] || Fail "usr/share/morvic/blank.bmp is missing"
ls "$share"/morvic/demo/data/*.rsw >/dev/null || Fail "usr/share/morvic/demo holds no world"

desktop-file-validate "$share/applications/morvic.desktop" || Fail "the desktop entry is not valid"
grep -qx 'Exec=MorvicGUI' "$share/applications/morvic.desktop" || Fail "the desktop entry does not start MorvicGUI"
[ -f "$share/icons/hicolor/48x48/apps/morvic.png" ] || Fail "the desktop entry's icon is missing"

# A picture without a display: SDL's offscreen driver.
env -u DISPLAY SDL_VIDEODRIVER=offscreen "$bin/morvic-render" "$share/morvic/demo/" data/meadow.rsw \
  -o "$root/meadow.png" --size 160x120 >"$root/render" 2>&1 || Fail "morvic-render failed: $(cat "$root/render")"
[ -s "$root/meadow.png" ] || Fail "morvic-render wrote no picture"

# The launcher with no Morvic.ini anywhere lists the installed demo's three worlds.
state=$root/state
mkdir -p "$state"
timeout 20 env XDG_STATE_HOME="$state" HOME="$root" QT_QPA_PLATFORM=offscreen MORVIC_GUI_REPORT_LISTED=1 \
  "$bin/MorvicGUI" >"$root/listed" 2>&1 &
launcher=$!
for _ in $(seq 100); do
  grep -q '^listed' "$root/listed" && break
  sleep 0.1
done
kill "$launcher" 2>/dev/null || true
wait "$launcher" 2>/dev/null || true
grep -qx 'listed 3' "$root/listed" || Fail "the installed launcher did not list the demo's worlds: $(cat "$root/listed")"
echo "CheckPackage.sh: $(basename "$package") unpacks, runs and lists its demo"
