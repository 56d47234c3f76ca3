#!/usr/bin/env bash
# Regenerates the README's pictures in docs/screenshots/ from the real game: the intro and the menu as
# they stand (the menu while the panda says hello), and the pages, the book, the "all gone!" moment and
# the gallery as the play-through bot plays three games with seed 1.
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

# The first picture of each stage the bot kept (the last with "last": the gallery once it has pictures).
pick() {
    local pattern="$1" name="$2" which="${3:-first}" file
    if [ "$which" = last ]; then
        file="$(find "$WORK/shots" -name "$pattern" | sort | tail -n 1)"
    else
        file="$(find "$WORK/shots" -name "$pattern" | sort | head -n 1)"
    fi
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
pick '*-all-gone.png' all-gone
pick '*-gallery.png' gallery last
echo "screenshots: written to docs/screenshots/"
