#!/usr/bin/env bash
# The long kill run: the game killed with SIGKILL KILLS times (default 1,000) during autoplayed games,
# half of the kills just after the verdict announced a new recipe; after each the progress file must
# read, nothing may have been kept aside as unreadable, and every announced recipe must be in the file.
#
#   scripts/kill.sh          a thousand kills
#   scripts/kill.sh 100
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
ICECREAM_KILLS="$KILLS" ctest --test-dir "$BUILD" -R '^Kill\.' --timeout 0 --output-on-failure -V |
    grep -E 'kills|Passed|Failed|Failure|announced|unreadable'
