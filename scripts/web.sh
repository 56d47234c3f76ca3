# The browser version: the same sources built to WebAssembly, the native build's baked assets packed
# beside it, and a small page. Shared by ./web and .ci/run.
# shellcheck shell=bash

# Parallel jobs: every core unless WEB_JOBS says otherwise (a machine shared with other work).
web_jobs() { echo "${WEB_JOBS:-$(jobs)}"; }

source "$ROOT/scripts/web-libs.sh"

WEB_SITE="$WEB_BUILD/site"
WEB_ASSETS_BUILD="${WEB_ASSETS_BUILD:-$ROOT/build/web-assets}"
WEB_PACK="$WEB_BUILD/pack"

# Emscripten's own node lives with Debian's modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

ensure_web_packages() {
    PACKAGES+=(emscripten chromium dpkg-dev gzip fonttools pngquant)
    command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
    ensure_packages
}

# The baked assets, made by the native toolchain (the browser build packs them as they are). An
# existing native build folder (WEB_ASSETS_BUILD, as CI points it at the tests' one) is used as it is
# configured; only its assets target is brought up to date.
build_web_assets() {
    if [ ! -f "$WEB_ASSETS_BUILD/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$WEB_ASSETS_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null ||
            cmake -S "$ROOT" -B "$WEB_ASSETS_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
    fi
    cmake --build "$WEB_ASSETS_BUILD" -j "$(web_jobs)" --target assets web_pictures
    # The baked folder with the browser's copies of the pictures over the lossless ones.
    rm -rf "$WEB_PACK"
    mkdir -p "$WEB_PACK"
    cp -a "$WEB_ASSETS_BUILD/app/assets/." "$WEB_PACK/"
    cp -a "$WEB_ASSETS_BUILD/web-pictures/." "$WEB_PACK/"
    # Effects as Ogg Vorbis: a tenth of the download; the game decodes them whole when loaded, as it
    # does the WAV files.
    local wav
    for wav in "$WEB_PACK"/audio/sfx/*.wav; do
        [ -f "$wav" ] || continue
        oggenc --quiet -q 4 -o "${wav%.wav}.ogg" "$wav" && rm -f "$wav"
    done
    subset_web_font "$WEB_PACK/fonts/andika.ttf"
}

# The font cut down to what the game can write: Latin letters with their accents, punctuation, and
# every character of the locale and data files (a new language brings its own). Hinting and layout
# stay, so the text is drawn exactly as with the whole font; a tenth of the download.
subset_web_font() {
    local font="$1" chars
    chars="$(mktemp)"
    python3 - "$ROOT/assets" >"$chars" <<'PY'
import pathlib, sys
seen = set()
for f in sorted(pathlib.Path(sys.argv[1]).glob("locale/*.json")) + sorted(pathlib.Path(sys.argv[1]).glob("data/*.json")):
    seen |= set(f.read_text(encoding="utf-8"))
print("".join(sorted(c for c in seen if c.isprintable())))
PY
    pyftsubset "$font" --unicodes="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2212" \
        --text-file="$chars" --layout-features='*' --drop-tables+=Silt,Silf,Glat,Gloc,Feat,Sill \
        --output-file="$font.subset"
    mv -f "$font.subset" "$font"
    rm -f "$chars"
}

build_web_app() {
    local out="$WEB_BUILD/app"
    local options=(
        -DCMAKE_BUILD_TYPE=Release
        # Small code: the program is a third of what the first frame waits for.
        "-DCMAKE_CXX_FLAGS_RELEASE=-Oz -DNDEBUG"
        "-DCMAKE_C_FLAGS_RELEASE=-Oz -DNDEBUG"
        # Save files and JSON readers rely on exceptions: WebAssembly's own, which every browser of
        # the last years runs, cost a fifth of the program less than exceptions emulated in script.
        -DCMAKE_CXX_FLAGS=-fwasm-exceptions
        "-DCMAKE_EXE_LINKER_FLAGS=-fwasm-exceptions -Oz"
        -DCMAKE_PREFIX_PATH="$WEB_PREFIX"
        -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX"
        -DICECREAM_WEB_ASSETS="$WEB_PACK"
    )
    # pkg-config must see the browser's libraries only, never the host's.
    PKG_CONFIG_LIBDIR="$WEB_PREFIX/lib/pkgconfig" PKG_CONFIG_PATH="" \
        emcmake cmake -S "$ROOT" -B "$out" -G Ninja "${options[@]}" >/dev/null ||
        PKG_CONFIG_LIBDIR="$WEB_PREFIX/lib/pkgconfig" PKG_CONFIG_PATH="" \
            emcmake cmake -S "$ROOT" -B "$out" -G Ninja "${options[@]}"
    cmake --build "$out" -j "$(web_jobs)" --target icecream
    rm -rf "$WEB_SITE"
    mkdir -p "$WEB_SITE"
    local f
    for f in icecream.js icecream.wasm; do
        cp -f "$out/app/$f" "$WEB_SITE/$f"
    done
    pack_web_assets
    # The page, its service worker, manifest and icons, with the version and the texts filled in.
    local size
    for size in 192 512; do
        rsvg-convert -w "$size" -h "$size" -o "$WEB_SITE/icon-$size.png" "$(web_icon_svg)"
        # A palette: a third of the bytes, and an icon's flat colours lose nothing to see.
        pngquant --strip --skip-if-larger --force --output "$WEB_SITE/icon-$size.png" "$WEB_SITE/icon-$size.png" ||
            true
    done
    node "$ROOT/browser/site.mjs" "$WEB_SITE" "$ROOT/assets"
}

# The game scene's pictures and music: downloaded behind the menu, so the first frame waits only for
# the intro's and the menu's.
WEB_LATER_FOLDERS=(cones cones_thumb cream_mix decorate food freezing game icebox icebox_swirl mixing scoops
    scoops_swirl toppings toppings_thumb ui/celebrate ui/popup)
# The kitchen of other tools (`?scene=Kitchen`; nothing in the menu leads there): only when asked for.
WEB_ASKED_FOLDERS=(kitchen)

# Packs the assets into icecream.data (what the intro and the menu need), later.data (the game
# scene's) and kitchen.data (the kitchen of other tools), each with the small script that unpacks it
# into the program's files.
pack_web_assets() {
    local first="$WEB_BUILD/pack-first" later="$WEB_BUILD/pack-later" asked="$WEB_BUILD/pack-kitchen" d
    rm -rf "$first" "$later" "$asked"
    cp -a "$WEB_PACK" "$first"
    mkdir -p "$later/audio/bgm" "$asked"
    for d in "${WEB_LATER_FOLDERS[@]}"; do
        [ -d "$first/$d" ] && mkdir -p "$(dirname "$later/$d")" && mv "$first/$d" "$later/$d"
    done
    for d in "${WEB_ASKED_FOLDERS[@]}"; do
        [ -d "$first/$d" ] && mkdir -p "$(dirname "$asked/$d")" && mv "$first/$d" "$asked/$d"
    done
    for f in "$first"/audio/bgm/game.*; do
        [ -f "$f" ] && mv "$f" "$later/audio/bgm/"
    done
    local packager=/usr/share/emscripten/tools/file_packager.py
    (cd "$WEB_SITE" &&
        python3 "$packager" icecream.data --preload "$first@/assets" --js-output=icecream.data.js >/dev/null &&
        python3 "$packager" later.data --preload "$later@/assets" --js-output=later.data.js >/dev/null &&
        python3 "$packager" kitchen.data --preload "$asked@/assets" --js-output=kitchen.data.js >/dev/null)
}

# The home-screen icon: the decorate button's ice cream on the page's pink.
web_icon_svg() {
    local svg="$WEB_BUILD/icon.svg" art
    art="$(base64 -w0 "$ROOT/assets/art/menu/btn_decorate.svg")"
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512"><rect width="512" height="512" fill="#fbe3ec"/><image x="40" y="40" width="432" height="432" href="data:image/svg+xml;base64,%s"/></svg>\n' \
        "$art" >"$svg"
    echo "$svg"
}

# What a visitor downloads: raw, gzipped, and as served to a browser that takes brotli (the kitchen
# of other tools, downloaded only when asked for, after the total).
print_web_sizes() {
    local f raw zipped served total_raw=0 total_zipped=0 total_served=0
    echo "The browser version, in $WEB_SITE:"
    for f in icecream.wasm icecream.data later.data icecream.js icecream.data.js later.data.js kitchen.data.js \
        index.html sw.js manifest.webmanifest icon-192.png icon-512.png; do
        raw=$(stat -c %s "$WEB_SITE/$f")
        zipped=$(gzip -9 -c "$WEB_SITE/$f" | wc -c)
        served=$raw
        [ -f "$WEB_SITE/$f.br" ] && served=$(stat -c %s "$WEB_SITE/$f.br")
        total_raw=$((total_raw + raw))
        total_zipped=$((total_zipped + zipped))
        total_served=$((total_served + served))
        printf '  %-21s %8d KB   %8d KB gzipped   %8d KB brotli\n' "$f" $((raw / 1024)) $((zipped / 1024)) \
            $((served / 1024))
    done
    printf '  %-21s %8d KB   %8d KB gzipped   %8d KB brotli\n' total $((total_raw / 1024)) $((total_zipped / 1024)) \
        $((total_served / 1024))
    for f in kitchen.data; do
        printf '  %-21s %8d KB   %8d KB gzipped   %8d KB brotli   (only for ?scene=Kitchen)\n' "$f" \
            $(($(stat -c %s "$WEB_SITE/$f") / 1024)) $(($(gzip -9 -c "$WEB_SITE/$f" | wc -c) / 1024)) \
            $(($(stat -c %s "$WEB_SITE/$f.br") / 1024))
    done
}

build_web() {
    ensure_web_packages
    build_web_assets
    build_web_libs
    build_web_app
    print_web_sizes
}

# The test's driver (Playwright's core, which drives the installed Chromium; it downloads no browser).
ensure_web_test_modules() {
    if [ ! -d "$ROOT/browser/node_modules/playwright-core" ] ||
        [ "$ROOT/browser/package-lock.json" -nt "$ROOT/browser/node_modules/.package-lock.json" ]; then
        (cd "$ROOT/browser" && npm ci --no-audit --no-fund --loglevel=error)
    fi
}
