# The browser build's libraries: SDL2, freetype, SDL2_image, SDL2_ttf and SDL2_mixer built to
# WebAssembly from Debian's own source packages (Emscripten's ports would need the network), installed
# into a prefix inside the build tree. Each library is built once; a stamp file marks it done.
# shellcheck shell=bash

WEB_BUILD="${WEB_BUILD:-$ROOT/build/web}"
WEB_DEPS="$WEB_BUILD/deps"
WEB_PREFIX="$WEB_DEPS/prefix"

# Debian ships no source entries by default; apt-get source needs one.
ensure_deb_src() {
    if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    echo "Adding a deb-src entry for $codename (the browser build compiles SDL2 from Debian's sources)"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$codename" | "${sudo[@]}" tee /etc/apt/sources.list.d/icecream-web-src.sources >/dev/null
    "${sudo[@]}" apt-get update -q >/dev/null
}

# fetch_source PACKAGE: unpacks Debian's source of PACKAGE under $WEB_DEPS/src and prints its folder.
fetch_source() {
    local pkg="$1" dir="$WEB_DEPS/src/$1"
    if [ ! -f "$dir/.fetched" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        (cd "$dir" && apt-get source -q "$pkg" >/dev/null 2>"$dir/.fetch.log") || {
            cat "$dir/.fetch.log" >&2
            echo "error: apt-get source $pkg failed" >&2
            exit 1
        }
        touch "$dir/.fetched"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# What every library is built with: small code over the last bit of speed (the download is the wait).
WEB_LIB_FLAGS=("-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG")

# web_lib NAME PACKAGE [cmake options...]: configures, builds and installs one library. Its stamp
# keeps the options it was built with; other options build it again.
web_lib() {
    local name="$1" pkg="$2"
    shift 2
    local stamp="$WEB_DEPS/$name.done" wanted
    wanted="$(printf '%s\n' "${WEB_LIB_FLAGS[@]}" "$@")"
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] && return 0
    echo "Building $name for the browser"
    local src out="$WEB_DEPS/build/$name"
    src="$(fetch_source "$pkg")"
    [ "$name" = freetype ] && freetype_modules "$src"
    rm -rf "$out"
    mkdir -p "$WEB_DEPS/build"
    emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" "${WEB_LIB_FLAGS[@]}" "$@" >"$out.log" 2>&1 &&
        cmake --build "$out" -j "$(web_jobs)" >>"$out.log" 2>&1 &&
        cmake --install "$out" >>"$out.log" 2>&1 || {
        tail -n 40 "$out.log" >&2
        echo "error: building $name for the browser failed (the whole log: $out.log)" >&2
        exit 1
    }
    echo "$wanted" >"$stamp"
}

# FreeType with the modules a TrueType font needs (the game has one): the drivers of the other font
# formats and their helpers stay out of the program.
freetype_modules() {
    cat >"$1/include/freetype/config/ftmodule.h" <<'EOF'
/* The modules of the browser's FreeType: TrueType fonts, drawn smooth. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
EOF
}

build_web_libs() {
    ensure_deb_src
    mkdir -p "$WEB_PREFIX/lib/cmake" "$WEB_PREFIX/include"
    web_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    web_lib freetype freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
    # SDL2_image's config asks for these even when stb decodes every picture.
    if [ ! -f "$WEB_PREFIX/lib/cmake/stb-stand-ins.cmake" ]; then
        mkdir -p "$WEB_PREFIX/lib/cmake/JPEG" "$WEB_PREFIX/lib/cmake/PNG"
        echo 'if(NOT TARGET JPEG::JPEG)
add_library(JPEG::JPEG INTERFACE IMPORTED)
endif()
set(JPEG_FOUND TRUE)' >"$WEB_PREFIX/lib/cmake/JPEG/JPEGConfig.cmake"
        echo 'if(NOT TARGET PNG::PNG)
add_library(PNG::PNG INTERFACE IMPORTED)
endif()
set(PNG_FOUND TRUE)' >"$WEB_PREFIX/lib/cmake/PNG/PNGConfig.cmake"
        touch "$WEB_PREFIX/lib/cmake/stb-stand-ins.cmake"
    fi
    web_lib sdl2-image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
        -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
        -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
    web_lib sdl2-ttf libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
    web_lib sdl2-mixer libsdl2-mixer -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF
    # Built statically, the three SDL2 add-ons install no pkg-config files; the game's build asks for them.
    local lib
    for lib in SDL2_image SDL2_ttf SDL2_mixer; do
        local requires=sdl2
        [ "$lib" = SDL2_ttf ] && requires="sdl2 freetype2"
        printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: %s\nDescription: %s for the browser\nVersion: 2\nRequires: %s\nLibs: -L${libdir} -l%s\nCflags: -I${includedir}/SDL2\n' \
            "$WEB_PREFIX" "$lib" "$lib" "$requires" "$lib" >"$WEB_PREFIX/lib/pkgconfig/$lib.pc"
    done
    # nlohmann-json is headers only: the host's copy serves as it is.
    if [ ! -f "$WEB_DEPS/json.done" ]; then
        rm -rf "$WEB_PREFIX/include/nlohmann" "$WEB_PREFIX/share/cmake/nlohmann_json"
        mkdir -p "$WEB_PREFIX/share/cmake"
        cp -r /usr/include/nlohmann "$WEB_PREFIX/include/"
        cp -r /usr/share/cmake/nlohmann_json "$WEB_PREFIX/share/cmake/"
        touch "$WEB_DEPS/json.done"
    fi
}
