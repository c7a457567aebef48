#!/usr/bin/env bash
# Runs every test: builds the tests and benchmarks beside the programs that
# scripts/setup.sh built, builds the Windows programs (scripts/windows.sh), runs the
# unit, GL, launcher and end-to-end tests of the normal build (each end-to-end test
# starts its own Xvfb) with the Windows programs' tests under Wine, then packs that
# build as a Debian package and runs it unpacked, then the unit tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a
# short, bounded time, then every benchmark once on a tiny scene. Every stage must
# be there and pass: a missing script, binary or test fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

Fail() {
  echo "test.sh: $*" >&2
  exit 1
}

# A stage's script, checked before anything long runs.
for script in scripts/sanitize.sh scripts/fuzz.sh scripts/package.sh tests/package/CheckPackage.sh; do
  [ -f "$script" ] || Fail "$script is missing"
done

echo "== Windows programs (MinGW-w64), for the tests under Wine =="
bash scripts/windows.sh --tests
for program in Morvic.exe MorvicX.exe MorvicGUI.exe morvic_gamedata_tests.exe; do
  [ -f "build-windows/bin/$program" ] || Fail "build-windows/bin/$program is missing"
done
# The Wine tests fail, rather than skip, when the Windows programs are missing.
export MORVIC_REQUIRE_WINDOWS=1

echo "== tests =="
# Blender reads morvic-export's documents in its tests: 140 packages, 80 MB to fetch and about
# 580 MB installed, half a minute here; kept out of scripts/setup.sh, which the demo waits for.
bash scripts/install-packages.sh blender python3-numpy
# The Khronos glTF validator for morvic-export's tests, from npm into the build (the only
# download of the run; the tests skip their validation with a message without it).
if [ ! -d build/npm/node_modules/gltf-validator ]; then
  npm install --prefix build/npm --no-audit --no-fund gltf-validator@2.0.0-dev.3.10 >/dev/null ||
    echo "test.sh: gltf-validator could not be installed; exports are not validated" >&2
fi
# build/ as scripts/setup.sh configured it (CMakePresets.json's default): the programs'
# objects are the ones it compiled, the tests' and benchmarks' are compiled now, their
# warnings errors; the programs' code meets warnings as errors in the sanitizer build.
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
# Ninja's log of build/ has a line for each time an output was made: one made twice with two
# commands (flags flipped between the two scripts) was compiled twice for nothing. Made again
# with the same command after an edit is a rebuild, and fine.
python3 - build/.ninja_log <<'PY' || Fail "objects in build/ were compiled twice with different commands"
import collections, sys
commands = collections.defaultdict(set)
for line in open(sys.argv[1]):
    fields = line.rstrip("\n").split("\t")
    if line.startswith("#") or len(fields) < 5:
        continue
    commands[fields[3]].add(fields[4])
twice = sorted(output for output, made in commands.items() if len(made) > 1 and output.endswith(".o"))
for output in twice[:20]:
    print("compiled twice:", output, file=sys.stderr)
print(f"ninja log: {len(commands)} outputs, {len(twice)} objects compiled with two commands", file=sys.stderr)
sys.exit(1 if twice else 0)
PY
(cd build && ctest --output-on-failure --no-tests=error -j "$jobs")

echo "== Debian package, from the build above =="
package=$(bash scripts/package.sh build | sed -n 's/^package.sh: //p')
[ -f "$package" ] || Fail "scripts/package.sh made no package"
bash tests/package/CheckPackage.sh "$package"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
bash scripts/sanitize.sh

echo "== fuzz targets =="
bash scripts/fuzz.sh

echo "== benchmarks, smoke run on tiny scenes =="
mapfile -t benchmarks < <(ninja -C build -t targets all | sed -n 's/^\(morvic_bench_[a-z0-9_]*\): phony$/\1/p' | sort -u)
[ ${#benchmarks[@]} -gt 0 ] || Fail "no benchmark target (morvic_bench_*) in build/"
printf '%s\n' "${benchmarks[@]}" | grep -x morvic_bench_draw >/dev/null || Fail "the drawing benchmark morvic_bench_draw is not built"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for benchmark in "${benchmarks[@]}"; do
  [ -x "build/bin/$benchmark" ] || Fail "build/bin/$benchmark is missing"
  arguments=(--benchmark_min_time=0.01 --benchmark_out="$work/results.json" --benchmark_out_format=json)
  # Only the generated scenes: the smoke run checks that drawing runs, not how fast.
  [ "$benchmark" = morvic_bench_draw ] && arguments+=(--benchmark_filter='/(demo|large|rsm2)/')
  echo "-- $benchmark"
  status=0
  SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=1 MORVIC_BENCH_SMALL=1 \
    "build/bin/$benchmark" "${arguments[@]}" >/dev/null 2>"$work/log" || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$work/log" >&2
    Fail "$benchmark failed (exit status $status)"
  fi
  # A benchmark that finds its own result wrong reports an error and still exits 0.
  python3 - "$work/results.json" <<'PY' || Fail "$benchmark reported errors"
import json, sys
runs = json.load(open(sys.argv[1])).get("benchmarks", [])
errors = [f"{b['name']}: {b.get('error_message', '')}" for b in runs if b.get("error_occurred")]
if not runs:
    errors.append("no benchmark ran")
for error in errors:
    print(error, file=sys.stderr)
sys.exit(1 if errors else 0)
PY
done
echo "test.sh: every stage passed"
