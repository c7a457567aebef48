#!/usr/bin/env bash
# Runs the drawing benchmarks and prints one table (markdown): load time and peak
# memory per scene (the worlds of 2,000 to 200,000 placements too, as Morvic only),
# and per camera position, for Morvic (cull) and MorvicX (no cull),
# frames per second, what one frame submits and the frame time against the lower
# bound; then the real Morvic and MorvicX in an 800 x 600 window under Xvfb on the
# large world and the town from the same cameras (their buffer swaps counted over a
# few seconds), beside the off-screen figures.
# Usage: scripts/bench.sh [build folder, default build-bench] [seconds per figure]
# MORVIC_BENCH_CPUS=0,1 runs every measured process (and each run's Xvfb) on those
# CPUs only, as on a machine with that many cores.
# The build folder is the benchmarks' own (Release, no tests), so build/ keeps its
# settings. Scenes run in separate processes so each one's peak memory is its own;
# every figure is the median of three repetitions. A benchmark process that fails or
# dies makes the script fail, after the table of what the others measured.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
seconds=${2:-1}
export SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# Build output goes to standard error: standard output is the table.
cmake --preset bench -B "$build" >&2
cmake --build "$build" --target morvic_bench_draw Morvic MorvicX morvic_assets -j 2 >&2
pin=()
[ -n "${MORVIC_BENCH_CPUS:-}" ] && pin=(taskset -c "$MORVIC_BENCH_CPUS")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=()
for scene in demo large town placements2k placements20k placements200k; do
  status=0
  "${pin[@]}" "$build/bin/morvic_bench_draw" --benchmark_filter="/$scene(/|\$)" --benchmark_min_time="$seconds" \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=json \
    --benchmark_out="$out/$scene.json" >/dev/null 2>"$out/$scene.err" || status=$?
  if [ "$status" -ne 0 ]; then
    # Above 128 the process died of a signal (128 + its number).
    if [ "$status" -gt 128 ]; then
      failed+=("$scene (signal $((status - 128)))")
      echo crashed >"$out/$scene.status"
    else
      failed+=("$scene (exit status $status)")
      echo failed >"$out/$scene.status"
    fi
    tail -n 20 "$out/$scene.err" >&2
  fi
done

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), LP_NUM_THREADS=$LP_NUM_THREADS${MORVIC_BENCH_CPUS:+, measured on CPUs $MORVIC_BENCH_CPUS only}, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Renderer: Mesa llvmpipe, offscreen, 800x600"
python3 - "$out" <<'PY'
import json, os, sys
folder = sys.argv[1]
print()
print("| scene | load ms | peak MB | buffers MB | camera | build | fps | ms/frame | surfaces | faces | instances | lower bound ms | ratio |")
print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
for scene in ["demo", "large", "town", "placements2k", "placements20k", "placements200k"]:
    path = os.path.join(folder, scene + ".json")
    try:
        failure = open(os.path.join(folder, scene + ".status")).read().strip()
    except OSError:
        failure = ""
    try:
        runs = json.load(open(path)).get("benchmarks", [])
    except (OSError, ValueError):
        runs = []  # a process that died leaves no file or half of one
    rows = {b["run_name"]: b for b in runs
            if "error_occurred" not in b and b.get("aggregate_name", "median") == "median"}
    load = next((b for n, b in rows.items() if n.startswith("Load/")), None)
    if load is None:
        print(f"| {scene} | {failure or 'absent'} | | | | | | | | | | | |")
        continue
    peak = max(b.get("peak_kB", 0) for b in rows.values()) / 1024
    first = True
    for camera in ["start", "over", "above"]:
        for cull in ["cull", "nocull"]:
            frame = rows.get(f"Frame/{scene}/{camera}/{cull}")
            bound = rows.get(f"LowerBound/{scene}/{camera}/{cull}")
            if frame is None:
                continue
            ms = frame["real_time"]
            lb = bound["real_time"] if bound else float("nan")
            buffers = load.get("batches_kB", 0) / 1024
            head = f"{scene} | {load['real_time']:.0f} | {peak:.0f} | {buffers:.1f}" if first else " | | | "
            first = False
            build = "Morvic" if cull == "cull" else "MorvicX"
            print(f"| {head} | {camera} | {build} | {1000/ms:.1f} | {ms:.1f} | {frame['surfaces']:.0f} | "
                  f"{frame['faces']:.0f} | {frame['instances']:.0f} | {lb:.1f} | {ms/lb:.1f} |")
            # Morvic --game-look: lightmaps, sun light and water on, against the plain frame's bound.
            look = rows.get(f"FrameGameLook/{scene}/{camera}/{cull}")
            if look is not None:
                ms = look["real_time"]
                print(f"|  | | |  | {camera} | Morvic, game look | {1000/ms:.1f} | {ms:.1f} | {look['surfaces']:.0f} | "
                      f"{look['faces']:.0f} | {look['instances']:.0f} | {lb:.1f} | {ms/lb:.1f} |")
PY

# The same scenes in the real viewers, as users see them: a private Xvfb of
# 800 x 600 per run, the camera placed by the benchmarks' own option, frames
# counted by the viewer over the run's seconds; the median of three runs.
scenes="$out/scenes"
mkdir -p "$scenes"
"$build/bin/morvic_bench_draw" --write-scenes "$scenes" >"$out/scenes.txt" 2>"$out/scenes.err" || true
declare -A cameras=(
  [start]="0,0,1,0,0,0,0,1,0"
  [over]="0,250,400,0,0,-300,0,1,0"
  [above]="0,600,0,0,0,0,0,0,-1"
)
WindowFps() {  # program folder world camera [option] -> frames per second, or "failed"
  local program=$1 folder=$2 world=$3 camera=$4 look=${5:-} work display_file display server line status=0
  work=$(mktemp -d "$out/run.XXXXXX")
  printf '%s/\r\n%s/%s\r\n' "$folder" "$folder" "$world" >"$work/torlund.arg"
  cp "$build/bin/blank.bmp" "$work/"
  display_file="$work/display"
  "${pin[@]}" Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
  display=":$(head -n1 "$display_file")"
  line=$(cd "$work" && DISPLAY=$display SDL_VIDEODRIVER=x11 timeout 120 "${pin[@]}" "$bin/$program" \
    ${look:+"$look"} --benchmark-camera "$camera" --benchmark-seconds "$seconds_window" 2>/dev/null | grep '^benchmark:') || status=$?
  kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true
  if [ "$status" -ne 0 ] || [ -z "$line" ]; then echo failed; return; fi
  # "benchmark: N frames in T s"
  echo "$line" | awk '{ printf "%.1f\n", $2 / $5 }'
}
bin=$(cd "$build/bin" && pwd)
seconds_window=${MORVIC_BENCH_WINDOW_SECONDS:-4}
echo
echo "In a window (Xvfb, 800x600, the real viewers, median of three runs of ${seconds_window} s):"
echo
echo "| scene | camera | build | window fps | off-screen fps |"
echo "|---|---|---|---|---|"
while read -r name folder world; do
  for camera in start over above; do
    # Morvic --game-look too: lightmaps, sun light and water on.
    for row in Morvic MorvicX look; do
      program=$row look="" label=$row frames=Frame
      [ "$row" = look ] && program=Morvic look=--game-look label="Morvic, game look" frames=FrameGameLook
      runs=()
      for _ in 1 2 3; do runs+=("$(WindowFps "$program" "$folder" "$world" "${cameras[$camera]}" "$look")"); done
      median=$(printf '%s\n' "${runs[@]}" | grep -v failed | sort -n | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)]; else print "failed" }')
      [ "$median" = failed ] && failed+=("$name $camera $label in a window")
      cull=$([ "$program" = Morvic ] && echo cull || echo nocull)
      offscreen=$(python3 - "$out/$name.json" "$frames/$name/$camera/$cull" <<'PY'
import json, sys
try:
    runs = json.load(open(sys.argv[1])).get("benchmarks", [])
except (OSError, ValueError):
    runs = []
row = next((b for b in runs if b.get("run_name") == sys.argv[2] and b.get("aggregate_name") == "median"), None)
print(f"{1000 / row['real_time']:.1f}" if row else "")
PY
)
      echo "| $name | $camera | $label | $median | $offscreen |"
    done
  done
done <"$out/scenes.txt"

if [ ${#failed[@]} -gt 0 ]; then
  echo "BENCHMARK FAILURES: ${failed[*]}" >&2
  exit 1
fi
