#!/usr/bin/env bash
# The long monkey run: random touches on every scene and page, seed after seed, until EVENTS events
# (default 1,000,000) have been played, in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# A run that crashes, draws a sanitizer report or leaves a finger down stops the script; its seed and
# its recording (build/monkey/seed-N.jsonl, replayable with --replay) are kept.
#
#   scripts/monkey.sh              a million events
#   scripts/monkey.sh 200000 7     200,000 events from seed 7 on
set -euo pipefail
source "$(dirname "$0")/common.sh"

EVENTS="${1:-1000000}"
SEED="${2:-1}"
PER_PLACE="${MONKEY_PER_PLACE:-20000}"
OUT="$ROOT/build/monkey"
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
while [ "$total" -lt "$EVENTS" ]; do
    data="$(mktemp -d)"
    log="$OUT/seed-$SEED.log"
    rec="$OUT/seed-$SEED.jsonl"
    set +e
    "$BUILD/app/icecream" --headless --monkey "$PER_PLACE" --autoplay --dt 0.0166667 --size 480x270 \
        --seed "$SEED" --data-dir "$data" --record "$rec" >"$log" 2>&1
    rc=$?
    set -e
    rm -rf "$data"
    line="$(grep -- '--monkey:' "$log" || true)"
    if [ $rc -gt 1 ] || [ -z "$line" ] || grep -q -e 'runtime error' -e 'Sanitizer' -e 'still down' "$log"; then
        echo "monkey: seed $SEED failed (exit $rc); log $log, recording $rec" >&2
        tail -30 "$log" >&2
        exit 1
    fi
    # Exit 1: the bot could not play on from where the monkey left the game; counted, not fatal.
    [ $rc -eq 1 ] && botStuck=$((botStuck + 1))
    sent="$(sed -E 's/.*--monkey: ([0-9]+) events.*/\1/' <<<"$line")"
    total=$((total + sent))
    runs=$((runs + 1))
    echo "seed $SEED: $line"
    rm -f "$rec" "$log"
    SEED=$((SEED + 1))
done
echo "monkey: $total events in $runs runs, no crash, no sanitizer report, every finger lifted;" \
    "the bot could not play on in $botStuck of them"
