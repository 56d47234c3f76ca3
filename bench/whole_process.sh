#!/usr/bin/env bash
# Whole-process measurements of a release build: launch to first drawn frame, peak memory of the
# intro and of a whole autoplayed game, and the sizes of the program and its baked assets.
# usage: bench/whole_process.sh BUILD_DIR [--table]
#   --table prints the figures as the rows of a markdown table, each next to its goal.
set -euo pipefail
build="${1:?usage: whole_process.sh BUILD_DIR [--table]}"
table=false
[ "${2:-}" = "--table" ] && table=true
exe="$build/app/icecream"
assets="$build/app/assets"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Launch to the first drawn frame: start, load the intro, draw one frame offscreen, exit.
runs=()
for _ in $(seq 1 11); do
    start=$(date +%s%N)
    "$exe" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
    end=$(date +%s%N)
    runs+=($(((end - start) / 1000000)))
done
launch=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 6p)

# Peak resident memory, read from GNU time's verbose report.
peak_mb() {
    local report
    report=$(mktemp)
    local rc=0
    /usr/bin/time -v -o "$report" "$@" >/dev/null 2>&1 || rc=$?
    local kb
    kb=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$report")
    rm -f "$report"
    [ "$rc" -eq 0 ] || {
        echo "failed (exit $rc)"
        return
    }
    echo "$((kb / 1024)) MB"
}

intro_peak="not measured (install the 'time' package)"
game_peak="$intro_peak"
game_time="-"
if [ -x /usr/bin/time ]; then
    # The whole intro (four seconds of frames) at phone resolution.
    intro_peak=$(peak_mb "$exe" --headless --frames 240 --device phone --data-dir "$data")
    # One whole game from launch to eating, played by the bot with a steady frame time, from a
    # fresh data folder.
    rm -rf "${data:?}"/*
    start=$(date +%s%N)
    game_peak=$(peak_mb "$exe" --headless --autoplay --seed 1 --dt 0.0166667 --data-dir "$data")
    end=$(date +%s%N)
    game_time="$(((end - start) / 1000000)) ms"
fi

size=$(stat -c %s "$exe")
stripped=$(mktemp)
strip -o "$stripped" "$exe" 2>/dev/null && size_s=$(stat -c %s "$stripped") || size_s=$size
rm -f "$stripped"
binary="$((size / 1024)) KB ($((size_s / 1024)) KB stripped)"
mb() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }
all_kb=$(du -sk "$assets" | cut -f1)
art_kb=$(du -sk --exclude=audio --exclude=fonts "$assets" | cut -f1)
sound_kb=$(du -sk "$assets/audio" 2>/dev/null | cut -f1 || echo 0)
font_kb=$(du -sk "$assets/fonts" 2>/dev/null | cut -f1 || echo 0)
files=$(find "$assets" -type f | wc -l)
baked="$(mb "$all_kb") in $files files: art $(mb "$art_kb"), sound $(mb "$sound_kb"), font $(mb "$font_kb")"

if $table; then
    echo "| launch to the first drawn frame (headless, offscreen, median of 11) | ${launch} ms | ≤ 200 ms |"
    echo "| peak resident memory, one whole autoplayed game (headless, 1136 × 640) | ${game_peak} | ≤ 60 MB |"
    echo "| the same game's run, launch to exit | ${game_time} | — |"
    echo "| peak resident memory of the intro (headless, 2340 × 1080) | ${intro_peak} | ≤ 60 MB |"
    echo "| release binary | ${binary} | a few MB |"
    echo "| baked assets | ${baked} | small |"
else
    echo "launch to first drawn frame (headless, median of 11): ${launch} ms"
    echo "peak memory of a whole autoplayed game (headless): ${game_peak}, run in ${game_time}"
    echo "peak memory of the intro run (2340x1080): ${intro_peak}"
    echo "release binary: ${binary}"
    echo "baked assets: ${baked}"
fi
