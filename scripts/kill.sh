#!/usr/bin/env bash
# The long kill run: the game killed with SIGKILL KILLS times (default 1,000) during autoplayed games,
# half of the kills just after the verdict announced a new recipe; after each the progress file must
# read, nothing may have been kept aside as unreadable, and every announced recipe must be in the file.
#
#   scripts/kill.sh          a thousand kills
#   scripts/kill.sh 100
#   KILL_SHARDS=4 scripts/kill.sh   four shards at once
set -euo pipefail
source "$(dirname "$0")/common.sh"

KILLS="${1:-1000}"
# RELIABILITY_BUILD: an existing sanitizer build with the tests, used as it is.
BUILD="${RELIABILITY_BUILD:-$ROOT/build/reliability}"
if [ -z "${RELIABILITY_BUILD:-}" ]; then
    ensure_packages
    build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DICECREAM_SANITIZE=ON -DICECREAM_TESTS=ON
fi
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Shards run side by side, each with its own seeds and data folders (KILL_SHARDS, default: half the cores).
SHARDS="${KILL_SHARDS:-$(( $(jobs) / 2 > 0 ? $(jobs) / 2 : 1 ))}"
[ "$SHARDS" -gt "$KILLS" ] && SHARDS="$KILLS"
LOGS="$(mktemp -d)"
trap 'rm -rf "$LOGS"' EXIT
pids=()
for ((s = 0; s < SHARDS; s++)); do
    n=$(( KILLS / SHARDS + (s < KILLS % SHARDS ? 1 : 0) ))
    ICECREAM_KILLS="$n" ICECREAM_KILL_SEED=$(( s * 10000 + 1 )) \
        ctest --test-dir "$BUILD" -R '^Kill\.' --timeout 0 --output-on-failure -V >"$LOGS/$s.log" 2>&1 &
    pids+=($!)
done
failed=0
for ((s = 0; s < SHARDS; s++)); do
    wait "${pids[$s]}" || failed=1
    grep -E 'kills|Failed|Failure|announced|unreadable' "$LOGS/$s.log" | sed "s/^/shard $s: /" || true
done
# One line for the whole run.
grep -hoE '[0-9]+ kills, [0-9]+ of them just after a new recipe was announced \([0-9]+ announcements\)' "$LOGS"/*.log |
    awk '{k += $1; a += $3; n += substr($13, 2)} END {printf "in all: %d kills, %d just after an announcement, %d announcements\n", k, a, n}'
[ "$failed" -eq 0 ] && echo "every shard passed" || { echo "a shard failed" >&2; exit 1; }
