#!/bin/sh
# Builds the browser version into build-web/: installs what it needs from Debian's archive (only what
# is missing), builds SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, freetype, fmt and nlohmann-json from
# Debian's source packages with emcmake into a cache reused by later builds, then the game.
#   ./scripts/web.sh                         build
#   ./scripts/web.sh --serve [ADDRESS:PORT]  build, then serve the page (default 127.0.0.1:8080)
# The page lands in build-web/page/, a folder of its own: --serve serves its files and nothing else of
# the build (no listings).
#   WEB_BUILD_DIR  output folder (default: build-web)
#   LR_WEB_CACHE   the dependency cache (default: <output>/deps)
#   HOST_BUILD_DIR the desktop build whose asset packer packs the data (default: build)
#   JOBS           parallel jobs (default: 2)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out=${WEB_BUILD_DIR:-$here/build-web}
case "$out" in /*) ;; *) out=$here/$out ;; esac
cache=${LR_WEB_CACHE:-$out/deps}
case "$cache" in /*) ;; *) cache=$here/$cache ;; esac
host=${HOST_BUILD_DIR:-$here/build}
case "$host" in /*) ;; *) host=$here/$host ;; esac
jobs=${JOBS:-2}
page=$out/page

serve=""
case "${1:-}" in
    "") ;;
    --serve)
        serve=${2:-127.0.0.1:8080}
        [ $# -le 2 ] || { echo "usage: $0 [--serve [ADDRESS:PORT]]" >&2; exit 2; }
        ;;
    *)
        echo "usage: $0 [--serve [ADDRESS:PORT]]" >&2
        exit 2
        ;;
esac
if [ -n "$serve" ]; then
    address=${serve%:*}
    port=${serve##*:}
    case "$serve" in *:*) ;; *) echo "web: --serve wants ADDRESS:PORT, not $serve" >&2; exit 2 ;; esac
    case "$port" in "" | *[!0-9]*) echo "web: the port in $serve is not a number" >&2; exit 2 ;; esac
    [ -n "$address" ] || { echo "web: --serve wants ADDRESS:PORT, not $serve" >&2; exit 2; }
fi

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
step() {
    step_name=$1
    shift
    step_started=$(date +%s)
    "$@"
    echo "web: $step_name took $(($(date +%s) - step_started)) s"
}

install_packages() {
    # The desktop build's packages: its asset packer packs the data.
    PACKAGES_ONLY=ON "$here/scripts/setup.sh"
    missing=""
    for p in $(grep -v '^#' "$here/scripts/packages-web.txt"); do
        case "$p" in
            nodejs) command -v node >/dev/null 2>&1 && continue ;;
            npm) command -v npm >/dev/null 2>&1 && continue ;;
        esac
        status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
        case "$status" in
            *"install ok installed"*) ;;
            *) missing="$missing $p" ;;
        esac
    done
    if [ -n "$missing" ]; then
        echo "web: installing$missing"
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        # shellcheck disable=SC2086
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
    fi
}

# apt-get source needs a deb-src entry; one is added for the archive the machine already uses.
add_source_entry() {
    if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
        return
    fi
    list=/etc/apt/sources.list.d/luckyreels-web-src.sources
    echo "web: adding deb-src entries for the machine's archive ($list)"
    tmp=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        [ "$f" = "$list" ] && continue
        # Only the Debian archive itself: other sources may have no sources to give.
        grep -q 'debian' "$f" || continue
        sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/' >>"$tmp"
        echo >>"$tmp"
    done
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb +(\[[^]]*\] +)?https?://[^ ]*debian' /etc/apt/sources.list \
            | sed 's/^deb /deb-src /' >"$tmp.list" || true
    fi
    if [ -s "$tmp" ]; then
        $sudo install -m 644 "$tmp" "$list"
    elif [ -s "$tmp.list" ]; then
        $sudo install -m 644 "$tmp.list" "${list%.sources}.list"
    else
        echo "web: no Debian archive found in the apt sources; add a deb-src entry by hand" >&2
        exit 1
    fi
    rm -f "$tmp" "$tmp.list"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}

# emcc's JavaScript helpers are Debian's node modules.
export NODE_PATH=/usr/share/nodejs
# emcc checks its own set-up on every call otherwise: hundreds of times in a configure step.
export EMCC_SKIP_SANITY_CHECK=1
prefix=$cache/prefix

# fetch PACKAGE: the patched source of Debian's PACKAGE in $cache/src, its folder in $source.
fetch() {
    mkdir -p "$cache/src"
    version=$(apt-cache showsrc "$1" | sed -n 's/^Version: //p' | head -n 1)
    upstream=${version#*:}
    upstream=${upstream%-*}
    source=$cache/src/$1-$upstream
    if [ ! -d "$source" ]; then
        (cd "$cache/src" && apt-get source -qq "$1=$version" >/dev/null 2>&1) || {
            echo "web: apt-get source $1=$version failed" >&2
            exit 1
        }
    fi
}

# dependency PACKAGE CMAKE-OPTIONS...: builds and installs it into the cache once per version.
dependency() {
    package=$1
    shift
    fetch "$package"
    stamp=$prefix/.built-$package-$version
    [ -f "$stamp" ] && return
    echo "web: building $package $version"
    rm -rf "$cache/build/$package"
    mkdir -p "$cache/build"
    started=$(date +%s)
    emcmake cmake -S "$source" -B "$cache/build/$package" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$package.log" 2>&1 \
        && cmake --build "$cache/build/$package" -j "$jobs" >>"$cache/build/$package.log" 2>&1 \
        && cmake --install "$cache/build/$package" >>"$cache/build/$package.log" 2>&1 \
        || { tail -n 40 "$cache/build/$package.log" >&2; echo "web: $package failed to build" >&2; exit 1; }
    touch "$stamp"
    echo "web: $package took $(($(date +%s) - started)) s"
}

build_dependencies() {
    mkdir -p "$prefix"
    dependency nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
    dependency fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
    dependency freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON
    dependency libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
    dependency libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
    pc SDL2_ttf "sdl2 freetype2"
    # Pictures are PNG: the built-in loader and writer, no libpng.
    dependency libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF
    pc SDL2_image sdl2
    # Sounds are made by the game or read as WAV: no codec libraries.
    dependency libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
    pc SDL2_mixer sdl2
}

# pc NAME REQUIRES: the pkg-config file the static build of libNAME.a (the package fetched last) does
# not install; the game's build finds it through this.
pc() {
    file=$prefix/lib/pkgconfig/$1.pc
    [ -f "$file" ] && return
    printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: %s\nDescription: %s (static, emscripten)\nVersion: %s\nRequires: %s\nLibs: -L${libdir} -l%s\nCflags: -I${includedir}/SDL2\n' \
        "$prefix" "$1" "$1" "${upstream%%+*}" "$2" "$1" >"$file"
}

step "packages" install_packages
step "deb-src entry" add_source_entry
step "dependencies" build_dependencies

# The data is packed by the desktop build's asset packer: the one in the desktop build folder when
# that is configured, else a small one of its own without tests or benchmarks.
pack_assets() {
    if [ ! -f "$host/CMakeCache.txt" ]; then
        host=$out/host
        [ -f "$host/CMakeCache.txt" ] || cmake -S "$here" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_TESTING=OFF >/dev/null
    fi
    cmake --build "$host" -j "$jobs" --target asset_package
}

build_game() {
    PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH= emcmake cmake -S "$here" -B "$out/cmake" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DLR_WEB_OUTPUT="$page" -DLR_HOST_PACKAGES="$host/packages" -DLR_HOST_ASSETPACK="$host/assetpack" >/dev/null
    cmake --build "$out/cmake" -j "$jobs"
}

# Builds before the page had a folder of its own wrote it at the top of the output folder.
remove_old_page() {
    for file in index.html luckyreels-page.js luckyreels.js luckyreels.wasm luckyreels.data; do
        rm -f "$out/$file"
    done
    if [ -d "$out/scripts" ]; then
        # The browser test's scripts, which a test cut short left there.
        for script in "$here"/tests/web/scripts/*; do
            rm -f "$out/scripts/$(basename "$script")"
        done
        rmdir "$out/scripts" 2>/dev/null || true
    fi
}

step "asset package" pack_assets
step "game" build_game
remove_old_page
echo "web: built $page/index.html"

if [ -n "$serve" ]; then
    echo "web: serving $page at http://$serve/ (Ctrl-C stops)"
    exec python3 "$here/scripts/serve-page.py" "$page" "$address" "$port"
fi
