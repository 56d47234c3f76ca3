#!/usr/bin/env bash
# Builds the release benchmarks, measures the real game's frames and the whole process, and prints
# the tables of the README's "Benchmarks" section as markdown, so they are regenerated, never edited.
# usage: scripts/figures.sh [BUILD_DIR]      (default build/bench, the folder ./benchmark uses)
#   JOBS=N limits the build's parallel jobs (default: every core).
set -euo pipefail
source "$(dirname "$0")/common.sh"
# The whole-program figures play a game in a window too, on a virtual X display.
PACKAGES+=(xvfb xauth)
ensure_packages
dir="${1:-$ROOT/build/bench}"
cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DICECREAM_BENCH=ON >/dev/null
cmake --build "$dir" -j "${JOBS:-$(jobs)}" --target icecream frame_bench launch_floor >&2

json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$dir/bench/frame_bench" --benchmark_format=json --benchmark_out="$json" --benchmark_out_format=json \
    >/dev/null 2>&1

cpu=$(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)
echo "Taken on $(nproc) cores of $cpu, a machine shared with other work (treat them as orders of magnitude)."
echo
echo "**Game frames** (\`frame_bench\`): each place reached as a player would, then ten seconds of play"
echo "before measuring. Goals: no heap allocation per frame in steady state, an update well under 0.1 ms,"
echo "a 1080p frame well inside the 16.7 ms of 60 fps."
echo
python3 - "$json" <<'EOF'
import json, sys

# Names carry suffixes such as "/iterations:20": look runs up by the part before them.
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    runs.setdefault(b["name"].split("/iterations:")[0], b)
places = [("Menu", "menu"), ("GameMixing", "game: mixing (a flavour in the bowl)"),
          ("GameFreezing", "game: freezing"), ("GameDecorate", "game: decorate"),
          ("Kitchen", "kitchen")]

def time(run, unit):
    if run is None or run.get("error_occurred"):
        return "—"
    t = run["real_time"]
    scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[run["time_unit"]]
    us = t * scale
    return f"{us:.1f} µs" if unit == "us" else f"{us / 1000:.1f} ms"

def count(run, key):
    if run is None or run.get("error_occurred"):
        return "—"
    v = run.get(key, 0)
    return "0" if v == 0 else f"{v:.2f}"

def share(run, key):
    if run is None or run.get("error_occurred"):
        return "—"
    v = run.get(key, 0)
    return "none" if v == 0 else f"1 in {round(1 / v)}"

print("| place | update per frame | heap allocations per frame | frames that allocate | software 1920 × 1080 frame |")
print("|---|---|---|---|---|")
for key, label in places:
    u = runs.get(f"BM_Update/{key}")
    r = runs.get(f"BM_Render1080p/{key}")
    print(f"| {label} | {time(u, 'us')} | {count(u, 'allocs/frame')} | "
          f"{share(u, 'frames_allocating')} | {time(r, 'ms')} |")
change = runs.get("BM_MenuToGame")
with open(sys.argv[1] + ".change", "w") as f:
    f.write(time(change, "ms"))
EOF
echo
echo "**The whole program** (\`bench/whole_process.sh\`, and the scene change from \`frame_bench\`):"
echo
echo "| measurement | result | goal |"
echo "|---|---|---|"
echo "| menu → game scene change, to the game's first drawn 1080p frame (in process) | $(cat "$json.change") | — |"
rm -f "$json.change"
"$ROOT/bench/whole_process.sh" "$dir" --table
echo
echo "Peak memory is the game's own count (\`--memory-report\`: resident memory read after every frame) and,"
echo "in brackets, GNU time's; the parts are what was held at that frame. Textures: the pictures drawn,"
echo "decoded, four bytes a pixel, and the scratch pictures of masks; fonts: the text drawn, kept as pictures"
echo "(the font file is read from disk as needed); sounds: the decoded clips, music included; the rest:"
echo "everything else, of which the part mapped from files is mostly the code of the program and its"
echo "libraries. A window on a display with no graphics driver (the virtual one here) is drawn by SDL's"
echo "software renderer into its own pixels, so no OpenGL is loaded; SDL_RENDER_DRIVER=opengl asks for it."
