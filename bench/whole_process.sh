#!/usr/bin/env bash
# Whole-process measurements of a release build: launch to first drawn frame, peak memory of the
# intro and of a whole autoplayed game (headless, and in a window on a virtual X display) with what
# held it, the menu's launch in a window against the same menu for LÖVE 11 (bench/love_menu), and the
# sizes of the program and its baked assets.
# usage: bench/whole_process.sh BUILD_DIR [--table]
#   --table prints the figures as the rows of a markdown table, each next to its goal.
# The windowed run needs xvfb-run (Debian's xvfb and xauth) and the reference Debian's love; they are
# installed when missing, as the other scripts install what they need.
set -euo pipefail
build="${1:?usage: whole_process.sh BUILD_DIR [--table]}"
table=false
[ "${2:-}" = "--table" ] && table=true
exe="$build/app/icecream"
assets="$build/app/assets"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

floor_exe="$build/bench/launch_floor"

# Milliseconds a command takes, to a tenth.
time_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    awk -v n=$((end - start)) 'BEGIN { printf "%.1f", n / 1e6 }'
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

# Launch to the first drawn frame: start, load the intro, draw one frame offscreen, exit; interleaved
# with the floor (SDL's offscreen driver opened, one frame drawn, nothing else), so both see the same
# machine.
runs=()
floor_runs=()
for _ in $(seq 1 11); do
    runs+=("$(time_ms "$exe" --headless --frames 1 --data-dir "$data")")
    [ -x "$floor_exe" ] && floor_runs+=("$(time_ms "$floor_exe")")
done
launch="$(median "${runs[@]}") ms"
if [ ${#floor_runs[@]} -gt 0 ]; then
    floor="$(median "${floor_runs[@]}")"
    launch="$launch, $(awk -v a="$(median "${runs[@]}")" -v b="$floor" 'BEGIN { printf "%.1f", a / b }')× the floor program's $floor ms"
fi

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

# The parts of the game's own --memory-report line: "59.7 MB" and "textures 16.7 MB, fonts 2.7 MB,
# sounds 0.0 MB, the rest 40.4 MB, 20.1 MB of it mapped from files".
memory_peak() { sed -n 's/^memory: peak resident \([0-9.]* MB\) .*/\1/p' "$1"; }
memory_parts() {
    local n='\(-\?[0-9.]* MB\)'
    sed -n "s/^memory: .*: textures $n .*, fonts $n .*, sounds $n .*, the rest $n ($n of it mapped .*/textures \1, fonts \2, sounds \3, the rest \4, \5 of it mapped from files/p" "$1"
}

# One whole game from launch to eating, played by the bot with a steady frame time, from a fresh data
# folder, with the game's memory report; sets run_peak (the game's own breakdown of its peak, and GNU
# time's figure) and run_time.
# usage: play_game headless | play_game window COMMAND... (what runs the game in a window)
play_game() {
    local mode="$1"
    shift
    rm -rf "${data:?}"/*
    local out report rc=0
    out=$(mktemp)
    report=$(mktemp)
    local game=(--autoplay --seed 1 --dt 0.0166667 --size 1136x640 --memory-report --data-dir "$data")
    [ "$mode" = headless ] && game=(--headless "${game[@]}")
    local start end
    start=$(date +%s%N)
    if [ -x /usr/bin/time ]; then
        "$@" /usr/bin/time -v -o "$report" "$exe" "${game[@]}" >"$out" 2>&1 || rc=$?
    else
        "$@" "$exe" "${game[@]}" >"$out" 2>&1 || rc=$?
    fi
    end=$(date +%s%N)
    local kb peak
    kb=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$report")
    peak=$(memory_peak "$out")
    run_libraries=$(sed -n 's/^memory: \([0-9]*\) shared libraries mapped:.*/\1/p' "$out")
    run_curl=$(grep -c '^memory: .*libcurl' "$out" || true)
    if [ "$rc" -ne 0 ]; then
        run_peak="failed (exit $rc): $(grep -m 1 'icecream:' "$out" || tail -n 1 "$out")"
        run_peak=${run_peak//|/\\|}
        run_time="-"
    else
        run_peak="${peak:-no memory report}"
        [ -n "$kb" ] && run_peak="$run_peak (GNU time $(awk -v k="$kb" 'BEGIN { printf "%.1f MB", k / 1024 }'))"
        [ -n "$peak" ] && run_peak="$run_peak: $(memory_parts "$out")"
        run_time="$(((end - start) / 1000000)) ms"
    fi
    rm -f "$out" "$report"
}

intro_peak="not measured (install the 'time' package)"
if [ -x /usr/bin/time ]; then
    # The whole intro (four seconds of frames) at phone resolution.
    intro_peak=$(peak_mb "$exe" --headless --frames 240 --device phone --data-dir "$data")
fi

play_game headless
game_peak=$run_peak
game_time=$run_time
game_libraries="${run_libraries:-?} shared libraries$([ "${run_curl:-0}" = 0 ] && echo ", libcurl not among them")"

# The same game in a real window, on a virtual X display a little larger than the window. SDL's
# silent audio driver stands in for a sound card, so the sounds are decoded as a player's would be.
if ! command -v xvfb-run >/dev/null 2>&1; then
    (
        # shellcheck source=scripts/common.sh disable=SC2034
        source "$(dirname "$0")/../scripts/common.sh"
        PACKAGES=(xvfb xauth)
        ensure_packages
    ) >&2 || true
fi
# The windowed launch's reference, the same menu for LÖVE 11.
love_menu="$(cd "$(dirname "$0")" && pwd)/love_menu"
if ! command -v love >/dev/null 2>&1; then
    (
        # shellcheck source=scripts/common.sh disable=SC2034
        source "$(dirname "$0")/../scripts/common.sh"
        PACKAGES=(love)
        ensure_packages
    ) >&2 || true
fi
window_peak="not measured (needs xvfb-run: apt-get install xvfb xauth)"
window_time="-"
window_launch="-"
window_mute="-"
window_libraries="-"
if command -v xvfb-run >/dev/null 2>&1; then
    play_game window env SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24"
    window_peak=$run_peak
    window_time=$run_time
    window_libraries="${run_libraries:-?} shared libraries"
    # Launch to the first frame of the menu in a window, against the same menu drawn by a small
    # program for the LÖVE framework (bench/love_menu: the same baked pictures, one text, one tween):
    # eleven launches of each, taken in turns on one virtual display started beforehand, so its own
    # start is not counted. Both sound libraries get their silent drivers. Each launch's processor
    # time (user and system, every thread) is kept too: on a busy machine the wall clock mostly
    # measures the wait for a turn on a core and for the display server.
    if command -v love >/dev/null 2>&1; then
        window_times=$(SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
            cpu_file=$(mktemp)
            ms() { local start end cpu; start=$(date +%s%N);
                   /usr/bin/time -f "%U %S" -o "$cpu_file" "$@" >/dev/null 2>&1; end=$(date +%s%N);
                   cpu=$(tail -n 1 "$cpu_file");
                   awk -v n=$((end - start)) -v c="$cpu" "BEGIN { split(c, t, \" \"); printf \"%.1f %.0f\", n / 1e6, (t[1] + t[2]) * 1000 }"; }
            for _ in $(seq 1 11); do
                echo "ours $(ms "$0" --scene Menu --frames 1 --size 1136x640 --data-dir "$1")"
                echo "love $(ms love "$2" "$3" 1)"
                echo "ours-mute $(ms env SDL_AUDIODRIVER=none "$0" --scene Menu --frames 1 --size 1136x640 --data-dir "$1")"
                echo "love-mute $(ms env ALSOFT_DRIVERS=none love "$2" "$3" 1)"
            done
            rm -f "$cpu_file"' "$exe" "$data" "$love_menu" "$assets")
        median_of() { echo "$window_times" | awk -v who="$1" -v col="$2" '$1 == who { print $col }' | sort -n | sed -n 6p; }
        ours=$(median_of ours 2)
        theirs=$(median_of love 2)
        if [ -n "$ours" ] && [ -n "$theirs" ]; then
            window_launch="$ours ms, $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')× the LÖVE menu's $theirs ms; processor time $(median_of ours 3) ms against its $(median_of love 3) ms"
        fi
        # The same with no sound device for either (a launch that ends closes its sound device, and
        # SDL's audio thread lets two periods drain first).
        ours=$(median_of ours-mute 2)
        theirs=$(median_of love-mute 2)
        if [ -n "$ours" ] && [ -n "$theirs" ]; then
            window_mute="$ours ms, $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')× the LÖVE menu's $theirs ms; processor time $(median_of ours-mute 3) ms against its $(median_of love-mute 3) ms"
        fi
    else
        window_launch="not measured (needs LÖVE 11: apt-get install love)"
    fi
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
    echo "| launch to the first drawn frame (headless, offscreen, median of 11, interleaved with the floor program) | ${launch} | ≤ 4× the floor |"
    echo "| launch to the first drawn frame of the menu in a window, and exit (virtual X display, 1136 × 640, silent sound drivers, median of 11, interleaved with the same menu for LÖVE 11) | ${window_launch} | ≤ the LÖVE menu's |"
    echo "| the same with no sound device for either | ${window_mute} | — |"
    echo "| peak resident memory, one whole autoplayed game (headless, 1136 × 640, no audio device) | ${game_peak} | ≤ 40 MB |"
    echo "| libraries the headless game mapped | ${game_libraries} | only what it uses |"
    echo "| the same game's run, launch to exit | ${game_time} | — |"
    echo "| peak resident memory, the same game in a window (virtual X display, 1136 × 640, silent audio driver) | ${window_peak} | ≤ 110 MB |"
    echo "| libraries the windowed game mapped | ${window_libraries} | — |"
    echo "| the windowed game's run, launch to exit (paced to 60 fps; the virtual display's start included) | ${window_time} | — |"
    echo "| peak resident memory of the intro (headless, 2340 × 1080) | ${intro_peak} | ≤ 60 MB |"
    echo "| release binary | ${binary} | a few MB |"
    echo "| baked assets | ${baked} | small |"
else
    echo "launch to first drawn frame (headless, median of 11): ${launch}"
    echo "launch to first drawn frame of the menu in a window (median of 11): ${window_launch}"
    echo "the same with no sound device for either: ${window_mute}"
    echo "libraries mapped: headless ${game_libraries}; in a window ${window_libraries}"
    echo "peak memory of a whole autoplayed game (headless): ${game_peak}, run in ${game_time}"
    echo "peak memory of the same game in a window (virtual X display): ${window_peak}, run in ${window_time}"
    echo "peak memory of the intro run (2340x1080): ${intro_peak}"
    echo "release binary: ${binary}"
    echo "baked assets: ${baked}"
fi
