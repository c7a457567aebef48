#!/usr/bin/env bash
# Makes a Wine prefix for running the Windows programs on an X server without a
# window manager: Wine draws captions and gives focus itself, and the caption
# buttons have their fonts. Usage: scripts/wine-prefix.sh PREFIX
# Safe to run again on a finished prefix (it then does nothing).
set -euo pipefail
prefix=${1:?usage: wine-prefix.sh PREFIX}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
[ -f "$prefix/.morvic-ready" ] && exit 0

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$prefix/home" XDG_CACHE_HOME="$prefix/cache"
mkdir -p "$HOME" "$XDG_CACHE_HOME"
# wineboot needs no display; a display it can't reach only slows it down.
unset DISPLAY
wineboot --init > /dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f > /dev/null 2>&1
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
for font in /usr/share/wine/fonts/*.ttf; do
  [ -e "$fonts/$(basename "$font")" ] || ln -s "$font" "$fonts/"
done
wineserver -w
touch "$prefix/.morvic-ready"
