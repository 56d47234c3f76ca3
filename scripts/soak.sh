#!/usr/bin/env bash
# The long soak: CHANGES scene changes (default 1,000) in one run through the scene loader, every scene
# loaded and restarted in turn; after each change the live nodes, roots and app-wide subscriptions are
# back at that scene's baseline, and resident memory stays flat after the warm-up. AddressSanitizer's
# quarantine is turned off so resident memory means something.
#
#   scripts/soak.sh          a thousand changes
#   scripts/soak.sh 200
set -euo pipefail
source "$(dirname "$0")/common.sh"

CHANGES="${1:-1000}"
# RELIABILITY_BUILD: an existing sanitizer build with the tests, used as it is.
BUILD="${RELIABILITY_BUILD:-$ROOT/build/reliability}"
if [ -z "${RELIABILITY_BUILD:-}" ]; then
    ensure_packages
    build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DICECREAM_SANITIZE=ON -DICECREAM_TESTS=ON
fi
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ICECREAM_SOAK_CHANGES="$CHANGES" ctest --test-dir "$BUILD" -R '^Soak\.' --timeout 0 --output-on-failure -V |
    grep -E 'scene changes|Passed|Failed|Failure|Expected|Which is|change [0-9]'
