#!/usr/bin/env bash
# Builds every libFuzzer target (tests/fuzz/Fuzz<Name>.cpp -> fuzz<name>) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz, and runs each for a
# bounded time: MORVIC_FUZZ_SECONDS seconds (default 30). Fails when any target
# finds a crash, a sanitizer report, a leak or a timeout; the input that did it is
# kept in build-fuzz/artifacts/<target>/.
#
# Seeds: files whose extension is the first three letters of the target's name
# (fuzztga <- *.tga, fuzzgrflisting <- *.grf; fuzzrsm2 <- *.rsm2; fuzzscene <- *.scene) from
# the demo data that morvic-demo-data writes, from the worlds, grounds and GAT files of every
# version that morvic-fuzz-seeds writes, the models rsm2-fuzz-seeds writes and the whole scenes
# (the demo's worlds with their models and grounds, and one past its drawing budget)
# scene-fuzz-seeds writes, and from the real game files where they are present
# (MORVIC_REALDATA_DIR, the build's default otherwise); the smallest few of each, in a temporary
# folder removed afterwards. A target's committed corpus (tests/fuzz/corpus/<extension>) joins
# them whole.
#
# Each target's inputs may grow to a size that reaches past the header of real files
# into their records (MaxLength below); seeds longer than that are cut to it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${MORVIC_FUZZ_SECONDS:-30}
build=$root/build-fuzz
jobs=$(nproc)

echo "== fuzz build (clang, ASan + UBSan) =="
# CMakePresets.json's fuzz; the real game files where the environment names them, else where the build looks.
options=()
[ -n "${MORVIC_REALDATA_DIR:-}" ] && options+=("-DMORVIC_REALDATA_DIR=$MORVIC_REALDATA_DIR")
cmake --preset fuzz "${options[@]}" >/dev/null
realdata=$(sed -n 's/^MORVIC_REALDATA_DIR:PATH=//p' "$build/CMakeCache.txt")
mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n 's/^\(fuzz[a-z0-9_]*\): phony$/\1/p' | sort -u)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets found" >&2
  exit 1
fi
# The whole game-data library, every listing and reader in it, is built with the
# sanitizers and the fuzzer's coverage, not only what the targets link.
extra=(morvic_gamedata morvic_format_writers morvic-fuzz-seeds rsm2-fuzz-seeds scene-fuzz-seeds)
# grep reads all of its input: an early exit would fail the pipe under pipefail.
ninja -C "$build" -t targets all | grep '^morvic-demo-data: phony$' >/dev/null && extra+=(morvic-demo-data)
cmake --build "$build" -j "$jobs" --target "${targets[@]}" "${extra[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sources=()
if [ -x "$build/bin/morvic-demo-data" ] && "$build/bin/morvic-demo-data" "$work/demo" >/dev/null 2>&1; then
  sources+=("$work/demo")
fi
if "$build/bin/morvic-fuzz-seeds" "$work/versions" >/dev/null 2>&1; then
  sources+=("$work/versions")
fi
mkdir -p "$work/writer"
"$build/bin/rsm2-fuzz-seeds" "$work/writer" && sources+=("$work/writer")
# Whole scenes: the demo's worlds with their models and grounds, and the writers' (one past its budget).
demo=()
[ -d "$work/demo/data" ] && demo=("$work/demo")
"$build/bin/scene-fuzz-seeds" "${demo[@]}" "$work/scenes" && sources+=("$work/scenes")
[ -n "$realdata" ] && [ -d "$realdata" ] && sources+=("$realdata")

# Largest input per target, in bytes. Real worlds are about 240 KB and real grounds
# 1.7 to 2.5 MB; 1 MiB takes a world whole and a ground well into its cells. A texture
# of 256 x 256 (BMP 192 KB, TGA 256 KB and its header) and the largest real model
# (246 KB) fit in theirs; a water picture (a JPEG of 128 x 128, about 10 KB) in its
# 64 KiB. Targets not named here, such as a listing, get 1 MiB, which also takes the
# largest real newer model (about 1 MB) whole, and a demo world with its models and ground.
MaxLength() {
  case $1 in
    fuzzrsw | fuzzgnd | fuzzgrf) echo 1048576 ;;
    fuzzrsm | fuzzbmp) echo 262144 ;;
    fuzztga) echo 327680 ;;
    fuzzjpg) echo 65536 ;;
    *) echo 1048576 ;;
  esac
}

# The extension of a target's seeds.
Extension() {
  case $1 in
    fuzzrsm2) echo rsm2 ;;
    fuzzscene) echo scene ;;
    *) echo "${1:4:3}" ;;
  esac
}

failed=()
for target in "${targets[@]}"; do
  extension=$(Extension "$target")
  corpus=$work/corpus/$target
  artifacts=$build/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  if [ ${#sources[@]} -gt 0 ]; then
    # The 12 smallest files with the target's extension from each source.
    for source in "${sources[@]}"; do
      find "$source" -type f -iname "*.$extension" -printf '%s\t%p\n' 2>/dev/null | sort -n | sed -n '1,12p' |
        cut -f2- | while IFS= read -r file; do cp "$file" "$corpus/$(basename "$source")-$(md5sum <"$file" | cut -c1-16)"; done
    done
  fi
  # The target's committed crash-regression corpus, whole (tests/fuzz/corpus/README.md).
  if [ -d "$root/tests/fuzz/corpus/$extension" ]; then cp "$root/tests/fuzz/corpus/$extension"/* "$corpus/"; fi
  maxLength=$(MaxLength "$target")
  echo "== $target: ${seconds}s, $(find "$corpus" -type f | wc -l) seeds, inputs up to $maxLength bytes =="
  if ! "$build/bin/$target" -max_total_time="$seconds" -max_len="$maxLength" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" >"$work/$target.log" 2>&1; then
    tail -n 40 "$work/$target.log"
    failed+=("$target")
    continue
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$target.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "FUZZ FAILURES: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a finding"
