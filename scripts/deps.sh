#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is
# missing. Sourced by the run and test scripts; needs root (or sudo) only
# when something has to be installed.
ziru_install_deps() {
    local packages=(
        build-essential cmake pkg-config clang libclang-rt-14-dev
        libsdl2-dev libglu1-mesa-dev libgl-dev libegl-dev libgl1-mesa-dri
        libpixman-1-dev libpng-dev libstb-dev
        libfreetype-dev libfontconfig-dev fonts-dejavu-core
        # faces that lack a few Windows-1252 glyphs, for the font fallback test
        fonts-dejavu-extra
        libgtest-dev libgmock-dev clang-format
        xvfb xfonts-base xdotool x11-utils libx11-dev libxtst-dev
        # the window managers the desktop tests run under
        openbox twm i3-wm
        # the screen-size tests' RandR helper; the file benchmark's time(1)
        libxrandr-dev time
        # screenshots (run-demo.sh --xvfb, the desktop tests); the Debian
        # packages and their checks (CPack, lintian, the desktop entry)
        imagemagick dpkg-dev file lintian desktop-file-utils
        # the docs test builds the pages' trees once (ccache); the API
        # reference (Doxygen)
        ccache doxygen
    )
    local missing=()
    local p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds into build/ (or the folder given).
ziru_build() {
    local dir="${1:-build}"
    shift || true
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)"
}

# ziru_build_quietly DIR LOG TARGET...: builds only TARGET... into DIR (or
# build/) with one line of progress, the whole output kept in DIR/LOG and
# shown when the build fails. The tree is configured only when DIR has no
# configuration yet; after that the build itself notices changed CMake files.
ziru_build_quietly() {
    local dir="$1" log="$1/$2"
    shift 2
    mkdir -p "$dir"
    printf 'Building %s into %s/ ... ' "$*" "$dir"
    : >"$log"
    if [ ! -f "$dir/CMakeCache.txt" ] &&
        ! cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >>"$log" 2>&1; then
        echo "failed to configure; the log ($log) ends:"
        tail -n 40 "$log"
        exit 1
    fi
    if ! cmake --build "$dir" -j"$(nproc)" --target "$@" >>"$log" 2>&1; then
        echo "failed; the log ($log) ends:"
        tail -n 60 "$log"
        exit 1
    fi
    echo "done (log: $log)"
}
