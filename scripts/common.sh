# Shared by ./play, ./test and ./bench: installs what the build needs, configures and builds.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the build, the tests and the game need.
PACKAGES=(
    build-essential cmake ninja-build pkg-config
    nlohmann-json3-dev libcurl4-openssl-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    librsvg2-bin optipng pngquant libpng-dev fonts-sil-andika
    libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev time vorbis-tools
    xvfb
)

ensure_packages() {
    local missing=()
    local p
    for p in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "error: these Debian packages are missing and I cannot install them without root or sudo:" >&2
            echo "  ${missing[*]}" >&2
            echo "Install them (apt-get install ${missing[*]}) and run this again." >&2
            exit 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q || true
    if ! "${sudo[@]}" apt-get install -y -q "${missing[@]}"; then
        echo "error: apt-get could not install: ${missing[*]}" >&2
        exit 1
    fi
}

jobs() { nproc 2>/dev/null || echo 2; }

# build DIR [cmake options...]
build() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null || cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
    # An up-to-date build says nothing: "./play --help" prints only the help.
    cmake --build "$dir" -j "$(jobs)" |
        { grep -v -e '^ninja: no work to do\.$' -e '^\[0/[0-9]*\] Re-checking globbed directories\.\.\.$' || true; }
}
