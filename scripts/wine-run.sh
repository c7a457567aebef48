#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix made for it (scripts/wine-prefix.sh),
# and passes on its exit code. Usage: scripts/wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
prefix=${1:?usage: wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]}
program=${2:?usage: wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]}
shift 2
bash "$(dirname "$0")/wine-prefix.sh" "$prefix"
prefix=$(cd "$prefix" && pwd)
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$prefix/home" XDG_CACHE_HOME="$prefix/cache"
status=0
wine "$program" "$@" || status=$?
wineserver -w
exit "$status"
