#!/usr/bin/env bash
# Regenerates the README's pictures in docs/screenshots/ from the real game: the intro and the menu as
# they stand (the menu while the panda says hello), and the pages and the book as the play-through bot
# plays three games with seed 1.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages
build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release
GAME="$ROOT/build/release/app/icecream"
OUT="$ROOT/docs/screenshots"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"
FIXED=(--headless --size 1136x640 --dt 0.0166667 --seed 1)

"$GAME" "${FIXED[@]}" --data-dir "$WORK/intro" --frames 125 --screenshot "$OUT/intro.png"
"$GAME" "${FIXED[@]}" --data-dir "$WORK/menu" --scene Menu --frames 150 --screenshot "$OUT/menu.png"
"$GAME" "${FIXED[@]}" --data-dir "$WORK/bot" --autoplay --games 3 --screenshot-dir "$WORK/shots" >/dev/null

# The first picture of each stage the bot kept.
pick() {
    local pattern="$1" name="$2" file
    file="$(find "$WORK/shots" -name "$pattern" | sort | head -n 1)"
    if [ -z "$file" ]; then
        echo "screenshots: the bot kept no picture like $pattern" >&2
        exit 1
    fi
    cp "$file" "$OUT/$name.png"
}
pick '*-book-page-1.png' book
pick '*-pour-2.png' pouring
pick '*-flavour-1.png' mixing
pick '*-verdict.png' verdict
pick '*-toppings.png' decorating
pick '*-eating.png' eating
echo "screenshots: written to docs/screenshots/"
