#!/usr/bin/env bash
# Whole-process measurements of a release build: launch to first drawn frame, peak memory of the
# intro, and the sizes of the program and its baked assets.
# usage: bench/whole_process.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: whole_process.sh BUILD_DIR}"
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
    runs+=($(( (end - start) / 1000000 )))
done
median=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 6p)
echo "launch to first drawn frame (headless, median of 11): ${median} ms"

# Peak memory of the whole intro (four seconds of frames) at phone resolution.
if [ -x /usr/bin/time ]; then
    peak=$(/usr/bin/time -f '%M' "$exe" --headless --frames 240 --device phone --data-dir "$data" 2>&1 >/dev/null | tail -n 1)
    echo "peak memory of the intro run (2340x1080): $((peak / 1024)) MB"
else
    echo "peak memory: install the 'time' package to measure it"
fi

size=$(stat -c %s "$exe")
stripped=$(mktemp)
strip -o "$stripped" "$exe" 2>/dev/null && size_s=$(stat -c %s "$stripped") || size_s=$size
rm -f "$stripped"
echo "release binary: $((size / 1024)) KB ($((size_s / 1024)) KB stripped)"
echo "baked assets: $(du -sk "$assets" | cut -f1) KB in $(find "$assets" -type f | wc -l) files" \
     "(art $(du -sk --exclude=audio --exclude=fonts "$assets" | cut -f1) KB," \
     "sound $(du -sk "$assets/audio" 2>/dev/null | cut -f1) KB, font $(du -sk "$assets/fonts" | cut -f1) KB)"
