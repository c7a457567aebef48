#!/usr/bin/env bash
# Builds the unit and GL tests, the tools' tests, the launcher's unit tests, the whole
# game-data library and every program with gcc, AddressSanitizer and
# UndefinedBehaviorSanitizer and warnings as errors in build-asan (CMakePresets.json's
# asan: where the programs' code, whose warnings stay warnings in build/, fails on one,
# being compiled here anyway with flags of its own) and runs the morvic_gamedata_tests,
# morvic_fake_tests, morvic_gl_tests, morvic_tools_tests and morvic_launcher_tests groups
# there (each test in its own process, as under ctest everywhere; the launcher's on Qt's
# offscreen platform). The end-to-end tests run in the normal build only.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
jobs=$(nproc)

echo "== sanitizer build (gcc, ASan + UBSan) =="
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

# ctest numbers of the tests that one executable runs (tests are named after
# gtest cases only, so the executable is the way to tell the groups apart); with a
# second argument, only those whose names match it, or with "!" before it, the
# others. (ctest numbers what -R and -E leave, so they can't go with -I.)
TestNumbers() {
  ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, os, re, sys
tests = json.load(sys.stdin)["tests"]
pattern = sys.argv[2] if len(sys.argv) > 2 else ""
keep = not pattern.startswith("!")
pattern = pattern.lstrip("!")
print(",".join(str(i + 1) for i, t in enumerate(tests)
               if t.get("command") and os.path.basename(t["command"][0]) == sys.argv[1]
               and (not pattern or bool(re.search(pattern, t["name"])) == keep)))' "$@"
}

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0

echo "== morvic_gamedata_tests under ASan + UBSan =="
# The readers and the file rules alone: no window system, no GL; every leak is ours.
gamedata=$(TestNumbers morvic_gamedata_tests)
[ -n "$gamedata" ] || { echo "no tests found in morvic_gamedata_tests" >&2; exit 1; }
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -I "0,0,0,$gamedata" || status=1

echo "== morvic_fake_tests under ASan + UBSan =="
# No window system and no GL context here: every leak is ours.
fake=$(TestNumbers morvic_fake_tests)
[ -n "$fake" ] || { echo "no tests found in morvic_fake_tests" >&2; exit 1; }
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -I "0,0,0,$fake" || status=1

echo "== morvic_gl_tests under ASan + UBSan =="
# Leak detection is off for the GL group: Mesa's llvmpipe and the DRI loader keep
# allocations (compiled shaders, driver tables) that are released only at process
# exit or never, and report as leaks that are not ours. Buffer overflows, use
# after free and undefined behaviour are still caught.
gl=$(TestNumbers morvic_gl_tests)
[ -n "$gl" ] || { echo "no tests found in morvic_gl_tests" >&2; exit 1; }
SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=1 ASAN_OPTIONS=detect_leaks=0 \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -I "0,0,0,$gl" || status=1

echo "== morvic_tools_tests under ASan + UBSan =="
# The tools run as child processes, sanitized too. morvic-render draws with Mesa,
# whose allocations report as leaks that are not ours (see the GL group); the
# other tools' leaks are checked.
tools=$(TestNumbers morvic_tools_tests '!^Render')
render=$(TestNumbers morvic_tools_tests '^Render')
[ -n "$tools" ] && [ -n "$render" ] || { echo "no tests found in morvic_tools_tests" >&2; exit 1; }
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -I "0,0,0,$tools" || status=1
ASAN_OPTIONS=detect_leaks=0 \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -I "0,0,0,$render" || status=1

echo "== morvic_launcher_tests under ASan + UBSan =="
# Qt's offscreen platform: real widgets, no X server. Leaks are checked here too.
launcher=$(TestNumbers morvic_launcher_tests)
[ -n "$launcher" ] || { echo "no tests found in morvic_launcher_tests" >&2; exit 1; }
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -I "0,0,0,$launcher" || status=1

exit $status
