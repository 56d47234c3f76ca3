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
    PACKAGES+=(emscripten chromium dpkg-dev gzip)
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
}

build_web_app() {
    local out="$WEB_BUILD/app"
    local options=(
        -DCMAKE_BUILD_TYPE=Release
        "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
        "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
        # Save files and JSON readers rely on exceptions.
        -DCMAKE_CXX_FLAGS=-fexceptions
        -DCMAKE_EXE_LINKER_FLAGS=-fexceptions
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
    mkdir -p "$WEB_SITE"
    local f
    for f in icecream.js icecream.wasm icecream.data; do
        cp -f "$out/app/$f" "$WEB_SITE/$f"
    done
    cp -f "$ROOT/browser/index.html" "$WEB_SITE/index.html"
}

# What a visitor downloads, raw and gzipped.
print_web_sizes() {
    local f raw zipped total_raw=0 total_zipped=0
    echo "The browser version, in $WEB_SITE:"
    for f in icecream.wasm icecream.data icecream.js index.html; do
        raw=$(stat -c %s "$WEB_SITE/$f")
        zipped=$(gzip -9 -c "$WEB_SITE/$f" | wc -c)
        total_raw=$((total_raw + raw))
        total_zipped=$((total_zipped + zipped))
        printf '  %-14s %8d KB   %8d KB gzipped\n' "$f" $((raw / 1024)) $((zipped / 1024))
    done
    printf '  %-14s %8d KB   %8d KB gzipped\n' total $((total_raw / 1024)) $((total_zipped / 1024))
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
