#!/usr/bin/env bash
# The long monkey run: random touches on every scene and page, seed after seed, until EVENTS events
# (default 1,000,000) have been played, in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# The bot plays on after the monkey at each place and must play to the end. A run that crashes, draws a
# sanitizer report or leaves a finger down stops the script; one where the bot could not play on is
# counted and the script goes on. Either way the seed, the log and the recording
# (build/monkey/seed-N.jsonl, replayable with --replay; MONKEY_OUT=DIR keeps them elsewhere) are kept.
#
#   scripts/monkey.sh              a million events
#   scripts/monkey.sh 200000 7     200,000 events from seed 7 on
#   MONKEY_SIZES="480x270 2340x1080 2048x1536" scripts/monkey.sh    screen sizes in turn, seed by seed
set -euo pipefail
source "$(dirname "$0")/common.sh"

EVENTS="${1:-1000000}"
SEED="${2:-1}"
PER_PLACE="${MONKEY_PER_PLACE:-20000}"
read -r -a SIZES <<<"${MONKEY_SIZES:-480x270}"
OUT="${MONKEY_OUT:-$ROOT/build/monkey}"
# RELIABILITY_BUILD: an existing sanitizer build, used as it is.
BUILD="${RELIABILITY_BUILD:-$ROOT/build/reliability}"
if [ -z "${RELIABILITY_BUILD:-}" ]; then
    ensure_packages
    build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DICECREAM_SANITIZE=ON -DICECREAM_TESTS=ON
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$OUT"

total=0
runs=0
botStuck=0
stuckSeeds=""
while [ "$total" -lt "$EVENTS" ]; do
    data="$(mktemp -d)"
    log="$OUT/seed-$SEED.log"
    rec="$OUT/seed-$SEED.jsonl"
    size="${SIZES[$((runs % ${#SIZES[@]}))]}"
    set +e
    "$BUILD/app/icecream" --headless --monkey "$PER_PLACE" --autoplay --dt 0.0166667 --size "$size" \
        --seed "$SEED" --data-dir "$data" --record "$rec" >"$log" 2>&1
    rc=$?
    set -e
    rm -rf "$data"
    line="$(grep -- '--monkey:' "$log" || true)"
    if [ $rc -gt 1 ] || [ -z "$line" ] || grep -q -e 'runtime error' -e 'Sanitizer' -e 'still down' "$log"; then
        echo "monkey: seed $SEED at $size failed (exit $rc); log $log, recording $rec" >&2
        tail -30 "$log" >&2
        exit 1
    fi
    sent="$(sed -E 's/.*--monkey: ([0-9]+) events.*/\1/' <<<"$line")"
    total=$((total + sent))
    runs=$((runs + 1))
    echo "seed $SEED at $size: $line"
    if [ $rc -eq 1 ]; then
        # The bot could not play on from where the monkey left the game: a child could be stuck there.
        botStuck=$((botStuck + 1))
        stuckSeeds="$stuckSeeds $SEED"
        echo "monkey: seed $SEED at $size: $(grep -- '--autoplay:' "$log" || true); log $log, recording $rec" >&2
    else
        rm -f "$rec" "$log"
    fi
    SEED=$((SEED + 1))
done
if [ "$botStuck" -eq 0 ]; then
    echo "monkey: $total events in $runs runs, no crash, no sanitizer report, every finger lifted;" \
        "the bot played to the end in every run"
else
    echo "monkey: $total events in $runs runs, no crash, no sanitizer report, every finger lifted;" \
        "the bot could not play on in $botStuck of them (seeds$stuckSeeds)"
    exit 1
fi
