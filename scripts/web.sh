#!/usr/bin/env bash
# Builds Wölbkraft for the browser (WebAssembly) and serves it.
#
#   scripts/web.sh               build, then serve at http://127.0.0.1:8080/
#   scripts/web.sh --port N      ... on another port
#   scripts/web.sh --out DIR     build, then copy the page's files to DIR (for any
#                                static web server) instead of serving
#   scripts/web.sh --prepare     only install the tools and build Qt and TurboJPEG
#   scripts/web.sh --build       build the page into build-web/page, and stop
#   scripts/web.sh --screenshot FILE
#                                build, serve, and write what Debian's Chromium
#                                shows of the page (headless) to FILE (PNG)
#   scripts/web.sh --test        build, serve, and run the browser test
#                                (web/browsertest.js) in Debian's Chromium against
#                                the desktop build's pictures of the same steps
#                                and lessons (it serves the page at --port + 1
#                                too, to stop that server in the middle)
#   scripts/web.sh --desktop DIR ... with the desktop build in DIR (configured
#                                already, as scripts/test.sh's build is) making the
#                                drawings and those pictures, instead of a
#                                desktop build of its own in build-web/desktop
#
# Installs what it needs from Debian (emscripten, node, chromium for the browser
# test, the sources of Qt's base module and of libjpeg-turbo). Qt for WebAssembly
# and TurboJPEG are built once into a cache outside the checkout,
#   ${XDG_CACHE_HOME:-$HOME/.cache}/woelbkraft-web/
# in folders named after a hash of their recipe: a changed recipe builds afresh,
# an unchanged one is reused, and an interrupted build continues from its build
# folder on the next run. Heavy builds run at the lowest priority (nice 19).
set -euo pipefail

port=8080
out=
prepare_only=0
build_only=0
screenshot=
browser_test=0
desktop=
while (($#)); do
    case $1 in
        --out) out=$(realpath -m "${2:?--out needs a folder}"); shift 2 ;;
        --port) port=${2:?--port needs a number}; shift 2 ;;
        --prepare) prepare_only=1; shift ;;
        --build) build_only=1; shift ;;
        --screenshot) screenshot=$(realpath -m "${2:?--screenshot needs a file}"); shift 2 ;;
        --test) browser_test=1; shift ;;
        --desktop) desktop=$(realpath -m "${2:?--desktop needs a folder}"); shift 2 ;;
        -h|--help) sed -n '2,29p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "web.sh: unknown argument: $1" >&2; exit 2 ;;
    esac
done
cd "$(dirname "$0")/.."
checkout=$PWD

as_root() { if ((EUID == 0)); then "$@"; else sudo "$@"; fi; }
say() { printf 'web.sh: %s\n' "$*" >&2; }

cache=${XDG_CACHE_HOME:-$HOME/.cache}/woelbkraft-web
mkdir -p "$cache"
# One run builds in the cache at a time; a second waits for it.
exec 9>"$cache/lock"
if ! flock -n 9; then
    say "another run is building in $cache; waiting for it"
    flock 9
fi
jobs=$(nproc)
# Everything below builds heavily on a machine that others share.
renice -n 19 -p $$ >/dev/null

# --- Debian packages and sources ------------------------------------------------

# Besides the desktop build's packages (scripts/deps.sh; its Qt serves as host
# tools, and it renders the drawings for the page).
packages=(emscripten chromium dpkg-dev python3)

install_packages() {
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    # node and npm may come from elsewhere than Debian (nodesource's nodejs holds npm).
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
    if ((${#missing[@]})); then
        say "installing ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# `apt-get source` needs a deb-src entry; add one for Debian's main archive of the
# running release unless some source list already has one.
ensure_deb_src() {
    if grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
            /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    say "adding a deb-src entry for $codename (/etc/apt/sources.list.d/woelbkraft-deb-src.sources)"
    as_root tee /etc/apt/sources.list.d/woelbkraft-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    as_root apt-get update
}

# Unpacks version $2 of Debian's source package $1 (with Debian's patches) into
# $cache/src once; prints the unpacked folder.
debian_source() {
    local package=$1 version=$2 folder
    folder=$cache/src/$package-${version//[:~]/_}
    if [[ ! -f $folder/.unpacked ]]; then
        rm -rf "$folder.tmp" && mkdir -p "$folder.tmp"
        (cd "$folder.tmp" && apt-get source --download-only "$package=$version" >&2 &&
            dpkg-source --no-check -x ./*.dsc tree >&2)
        rm -rf "$folder" && mv "$folder.tmp/tree" "$folder" && rm -rf "$folder.tmp"
        touch "$folder/.unpacked"
    fi
    printf '%s\n' "$folder"
}

# --- emscripten ----------------------------------------------------------------

# Qt looks for an emsdk folder (its toolchain file and version) through EMSDK; a
# folder that points at Debian's emscripten serves.
setup_emsdk() {
    export EMSDK=$cache/emsdk
    # upstream/emscripten: Debian's emscripten folder, plus the commands that
    # Debian keeps in /usr/bin. Made once (a build may be using it).
    if [[ ! -f $EMSDK/complete ]]; then
        rm -rf "$EMSDK" && mkdir -p "$EMSDK/upstream/emscripten"
        local entry tool
        for entry in /usr/share/emscripten/* /usr/share/emscripten/.[!.]*; do
            ln -s "$entry" "$EMSDK/upstream/emscripten/"
        done
        for tool in emcc em++ emar emranlib emcmake emconfigure emmake em-config; do
            ln -sfn "/usr/bin/$tool" "$EMSDK/upstream/emscripten/$tool"
        done
        # Qt reads the emscripten folder's place inside EMSDK from EMSCRIPTEN_ROOT
        # here; emcc itself reads Debian's configuration (EM_CONFIG).
        sed "s|^EMSCRIPTEN_ROOT = .*|EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'|" \
            /usr/share/emscripten/.emscripten >"$EMSDK/.emscripten"
        touch "$EMSDK/complete"
    fi
    export EM_CONFIG=/usr/share/emscripten/.emscripten
    # emscripten's node helpers need Debian's own node modules.
    export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs
    emscripten_version=$(emcc --version)
    emscripten_version=${emscripten_version%%$'\n'*}
}

# --- Qt for WebAssembly ---------------------------------------------------------

# Left out: what the program does not use, and Qt's JPEG, GIF and ICO plugins (the
# photographs are decoded by TurboJPEG, pictures are saved as PNG).
qt_configure() {  # $1 source, $2 build, $3 install prefix
    local host_cmake
    host_cmake=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")")
    (cd "$2" && "$1/configure" -prefix "$3" -platform wasm-emscripten -qt-host-path /usr \
        -release -static -optimize-size -nomake examples -nomake tests \
        -no-feature-sql -no-feature-network -no-feature-testlib -no-feature-concurrent \
        -no-feature-xml -no-feature-dbus -no-feature-printsupport -no-feature-androiddeployqt \
        -no-feature-jpeg -no-feature-gif -no-feature-ico \
        -- -G Ninja -DQT_HOST_PATH_CMAKE_DIR="$host_cmake")
}

build_qt() {
    local src recipe hash root
    # The same version as the desktop's Qt, whose tools (moc, rcc, uic) serve as host tools.
    src=$(debian_source qt6-base "$(dpkg-query -W -f='${source:Version}' qt6-base-dev)")
    recipe=$(declare -f qt_configure; echo "$emscripten_version"; basename "$src")
    hash=$(printf '%s' "$recipe" | sha256sum | cut -c1-12)
    root=$cache/qt-$(basename "$src" | sed 's/^qt6-base-//; s/+.*//')-$hash
    qt_prefix=$root/install
    [[ -f $root/installed ]] && return
    mkdir -p "$root/build"
    if [[ ! -f $root/configured ]]; then
        say "configuring Qt for WebAssembly in $root/build (log: $root/configure.log)"
        rm -rf "$root/build" && mkdir -p "$root/build"
        bash -c "$(declare -f qt_configure); qt_configure '$src' '$root/build' '$qt_prefix'" \
            >"$root/configure.log" 2>&1 ||
            { tail -n 30 "$root/configure.log" >&2; exit 1; }
        touch "$root/configured"
    fi
    say "building Qt for WebAssembly (log: $root/build.log); an interrupted build continues here"
    cmake --build "$root/build" --parallel "$jobs" >>"$root/build.log" 2>&1 ||
        { tail -n 30 "$root/build.log" >&2; exit 1; }
    cmake --install "$root/build" >>"$root/build.log" 2>&1 ||
        { tail -n 30 "$root/build.log" >&2; exit 1; }
    touch "$root/installed"
}

# --- TurboJPEG ------------------------------------------------------------------

turbojpeg_configure() {  # $1 source, $2 build, $3 install prefix
    emcmake cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$3" \
        -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON \
        -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
}

build_turbojpeg() {
    local src recipe hash root
    # The same version as the desktop's, so pictures decode identically.
    src=$(debian_source libjpeg-turbo "$(dpkg-query -W -f='${source:Version}' libturbojpeg0-dev)")
    recipe=$(declare -f turbojpeg_configure; echo "$emscripten_version"; basename "$src")
    hash=$(printf '%s' "$recipe" | sha256sum | cut -c1-12)
    root=$cache/turbojpeg-$hash
    turbojpeg_prefix=$root/install
    [[ -f $root/installed ]] && return
    say "building TurboJPEG for WebAssembly (log: $root/build.log)"
    mkdir -p "$root"
    { turbojpeg_configure "$src" "$root/build" "$turbojpeg_prefix" &&
      cmake --build "$root/build" --parallel "$jobs" &&
      cmake --install "$root/build"; } >"$root/build.log" 2>&1 ||
        { tail -n 30 "$root/build.log" >&2; exit 1; }
    touch "$root/installed"
}

scripts/deps.sh
install_packages
ensure_deb_src
setup_emsdk
build_turbojpeg
build_qt
say "Qt for WebAssembly: $qt_prefix"
say "TurboJPEG for WebAssembly: $turbojpeg_prefix"
((prepare_only)) && exit 0

# --- the program ------------------------------------------------------------------

# The browser build shows renderings of the SVG drawings that a desktop build of
# this checkout makes (web/CMakeLists.txt); only that target is built there.
mkdir -p "$checkout/build-web"
: >"$checkout/build-web/desktop.log"
if [[ -z $desktop ]]; then
    desktop=$checkout/build-web/desktop
    cmake -S "$checkout" -B "$desktop" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DWOELBKRAFT_TESTS=OFF -DWOELBKRAFT_BENCH=OFF >>"$checkout/build-web/desktop.log" 2>&1 ||
        { tail -n 30 "$checkout/build-web/desktop.log" >&2; exit 1; }
fi
say "rendering the drawings with a desktop build ($desktop)"
cmake --build "$desktop" --parallel "$jobs" --target woelbkraft_renderings \
    $( ((browser_test)) && echo woelbkraft) >>"$checkout/build-web/desktop.log" 2>&1 ||
    { tail -n 30 "$checkout/build-web/desktop.log" >&2; exit 1; }

wasm=$checkout/build-web/wasm
host_cmake=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")")
say "building the program for the browser ($wasm, log: $checkout/build-web/wasm.log)"
"$qt_prefix/bin/qt-cmake" -S "$checkout" -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    -DQt6LinguistTools_DIR="$host_cmake/Qt6LinguistTools" \
    -Dlibjpeg-turbo_DIR="$turbojpeg_prefix/lib/cmake/libjpeg-turbo" \
    -DWOELBKRAFT_RENDERINGS="$desktop/renderings" >"$checkout/build-web/wasm.log" 2>&1 &&
cmake --build "$wasm" --parallel "$jobs" --target woelbkraft >>"$checkout/build-web/wasm.log" 2>&1 ||
    { tail -n 30 "$checkout/build-web/wasm.log" >&2; exit 1; }

# The page: our own (web/index.html) with the program's icon, Qt's loader, the
# program.
page=$checkout/build-web/page
rm -rf "$page" && mkdir -p "$page"
cp "$checkout/web/index.html" "$wasm/woelbkraft.js" "$wasm/woelbkraft.wasm" "$wasm/qtloader.js" "$page/"
cp "$checkout/packaging/icons/32/woelbkraft.png" "$page/icon.png"
# The service worker that keeps the page for visits without a network, named
# after the page's files: other files, another worker (web/offline.js).
page_version=$(cat "$page"/* | sha256sum | cut -c1-16)
sed "s/@PAGE_VERSION@/$page_version/" "$checkout/web/offline.js" >"$page/offline.js"
say "woelbkraft.wasm: $(($(stat -c %s "$page/woelbkraft.wasm") / 1024)) KiB, gzipped $(($(gzip -9 -c "$page/woelbkraft.wasm" | wc -c) / 1024)) KiB"

# Built: other runs may use the cache now.
exec 9>&-
((build_only)) && exit 0

if [[ -n $out ]]; then
    mkdir -p "$out"
    cp -r "$page"/. "$out"/
    say "the page's files are in $out; copy them to any static web server"
    exit 0
fi

serve() {
    exec python3 - "$page" "$port" <<'PY'
import functools, http.server, sys
folder, port = sys.argv[1], int(sys.argv[2])
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
handler.func.extensions_map['.wasm'] = 'application/wasm'
handler.func.extensions_map['.js'] = 'text/javascript'
http.server.ThreadingHTTPServer(('127.0.0.1', port), handler).serve_forever()
PY
}

# Serves the page in the background and runs web/$1 with node against it (the
# page's address first, then the other arguments): puppeteer-core, pinned in
# web/package-lock.json, drives Debian's Chromium.
drive_page() {
    local script=$1
    shift
    (cd "$checkout/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
    serve &
    server=$!
    trap 'kill "$server" 2>/dev/null' EXIT
    sleep 1
    node "$checkout/web/$script" "http://127.0.0.1:$port/" "$@"
}

if ((browser_test)); then
    # The desktop's pictures of the steps that the test compares, made with
    # preferences of their own.
    references=$checkout/build-web/references
    rm -rf "$references" && mkdir -p "$references"
    for step in initial total; do
        XDG_CONFIG_HOME=$references/config QT_QPA_PLATFORM=offscreen \
            "$desktop/woelbkraft" --export "$references/$step.png" --step "$step"
    done
    drive_page browsertest.js "$references" "$desktop/woelbkraft" "$page"
    exit
fi

if [[ -n $screenshot ]]; then
    drive_page screenshot.js "$screenshot"
    exit
fi

say "serving the page at http://127.0.0.1:$port/ (Ctrl+C ends)"
serve
