#!/bin/sh
# The packages installed as a user installs them, with apt, system-wide, and
# purged again:
#   apt_test.sh PACKAGE_DIR SOURCE_DIR WORK_DIR
# PACKAGE_DIR holds the packages the package test made. Installed, flames is
# on the PATH with its manual page, says its usage without a display, and
# its desktop entry validates; the first program of docs/library.md builds
# against the installed packages with CMake (no prefix, no C++ standard
# asked for) and with pkg-config as the page's command does, and runs; after
# apt purge no file of the packages is left.
#
# It changes the system, so it runs only where it may: as root, with
# ZIRU_TEST_APT=1 (CI sets it on its fresh machines), and only when none of
# the packages is installed already (they are purged at the end, whatever
# happens). Otherwise it is skipped (exit code 77).
set -u
PACKAGES=$1
SOURCE=$2
WORK=$3
NAMES="ziru-flames libziru-dev libziru0"

skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ "${ZIRU_TEST_APT:-}" = 1 ] || skip "installs system-wide; set ZIRU_TEST_APT=1 to run it"
[ "$(id -u)" -eq 0 ] || skip "apt needs root"
for name in $NAMES; do
    if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "installed"; then
        skip "$name is installed already, and is not this test's to remove"
    fi
done

rm -rf "$WORK"
mkdir -p "$WORK/first" "$WORK/elsewhere"
FILES="$WORK/files"
purge() {
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $NAMES >"$WORK/purge.log" 2>&1
}
trap purge EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "$PACKAGES"/libziru0_*.deb "$PACKAGES"/libziru-dev_*.deb "$PACKAGES"/ziru-flames_*.deb \
    >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log" >&2; fail "apt install"; }
dpkg -L $NAMES | sort -u >"$FILES"

# ===== The demo ================================================================
[ "$(command -v flames)" = /usr/bin/flames ] || fail "flames is not on the PATH"
dpkg -L ziru-flames | grep -qx /usr/share/man/man1/flames.1.gz || fail "no manual page for flames"
if command -v man >/dev/null; then
    [ "$(man -w flames)" = /usr/share/man/man1/flames.1.gz ] || fail "man does not find flames(1)"
fi
(cd "$WORK/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER flames --help) \
    >"$WORK/help.txt" 2>&1 || fail "flames --help: $(cat "$WORK/help.txt")"
grep -q '^Usage: flames' "$WORK/help.txt" || fail "flames --help: $(cat "$WORK/help.txt")"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate /usr/share/applications/ziru-flames.desktop || fail "desktop entry"
fi

# ===== The first program, against the installed packages =======================
# doc_files.cmake writes the page's files for ~/first/ into the folder.
cmake -DPAGE="$SOURCE/docs/library.md" -DDEST="$WORK/first" \
    -P "$SOURCE/tests/install/doc_files_main.cmake" || fail "the page's first program"
cd "$WORK/first" || exit 1
cmake -S . -B build >"$WORK/first.log" 2>&1 && cmake --build build >>"$WORK/first.log" 2>&1 ||
    { cat "$WORK/first.log" >&2; fail "the first program with CMake"; }
# shellcheck disable=SC2046 # the flags are words
c++ -std=c++20 first.cpp -o first-pc $(pkg-config --cflags --libs ziru) >>"$WORK/first.log" 2>&1 ||
    { cat "$WORK/first.log" >&2; fail "the first program with pkg-config"; }
for program in "$WORK/first/build/first" "$WORK/first/first-pc"; do
    (cd /usr/share/ziru/flames &&
        env SDL_VIDEODRIVER=offscreen ZIRU_DIAGNOSTICS=1 ZIRU_TEST_EVENTS=20:key:0x1B "$program") \
        >"$WORK/run.log" 2>&1 || { cat "$WORK/run.log" >&2; fail "$program did not run"; }
    ! grep -q "not loaded" "$WORK/run.log" || fail "$program: $(cat "$WORK/run.log")"
done
cd / || exit 1

# ===== Purged, nothing is left ==================================================
trap - EXIT
purge || { cat "$WORK/purge.log" >&2; fail "apt purge"; }
left=""
while read -r path; do
    # Folders shared with other packages stay, as they should.
    if [ -e "$path" ] && [ ! -d "$path" ]; then
        left="$left $path"
    fi
done <"$FILES"
[ -z "$left" ] || fail "left after apt purge:$left"
[ ! -d /usr/include/ziru ] && [ ! -d /usr/share/ziru ] || fail "folders left after apt purge"
rm -rf "$WORK"
echo "PASS: installed with apt, used, purged"
