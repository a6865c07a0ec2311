#!/bin/sh
# The demo offscreen, its texture names given to files that are no
# textures: FIFOs nobody writes to, links to /dev/zero, and a 2 GiB sparse
# Floor04.bmp, with the real file's bytes at its start or with none. Each
# time the demo draws (its first frame is dumped) and SIGTERM then ends it
# with exit code 0. The diagnostics say why each texture is missing: a FIFO
# or a device is not a regular file (answered as a missing file is, not
# read), zeros are not a BMP file. The first frame is the one the demo
# draws without those files (with the real files behind the real file's
# headers). A demo that waits on a FIFO never draws: the test's own timeout
# ends it.
#   hostile_demo.sh FLAMES ASSETS fifo|dev-zero|sparse-valid|sparse-zeros
set -u
FLAMES=$1
ASSETS=$2
CASE=$3
WORK=$(mktemp -d)
PID=""
cleanup() {
    [ -n "$PID" ] && kill -KILL "$PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "FAIL ($CASE): $*" >&2
    exit 1
}

# The case's folder, and the reference: the same folder as the demo would
# find it with the hostile names missing.
mkdir "$WORK/case" "$WORK/reference"
case $CASE in
    fifo)
        mkfifo "$WORK/case/Floor04.bmp" "$WORK/case/ParticleFire.tga" ;;
    dev-zero)
        ln -s /dev/zero "$WORK/case/Floor04.bmp"
        ln -s /dev/zero "$WORK/case/ParticleFire.tga" ;;
    sparse-valid)
        cp "$ASSETS/Floor04.bmp" "$ASSETS/ParticleFire.tga" "$WORK/case/"
        truncate -s 2G "$WORK/case/Floor04.bmp"
        cp "$ASSETS/Floor04.bmp" "$ASSETS/ParticleFire.tga" "$WORK/reference/" ;;
    sparse-zeros)
        cp "$ASSETS/ParticleFire.tga" "$WORK/case/"
        truncate -s 2G "$WORK/case/Floor04.bmp"
        cp "$ASSETS/ParticleFire.tga" "$WORK/reference/" ;;
    *) echo "unknown case $CASE" >&2; exit 2 ;;
esac

# run DIR FRAME: the demo in DIR, its first frame dumped to FRAME; ended by
# SIGTERM once the frame is there. Its exit code is the result.
run() {
    (cd "$1" && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen \
        ZIRU_DIAGNOSTICS=1 ZIRU_FRAME_DUMP="1:$2" "$FLAMES" >/dev/null 2>"$2.err") &
    PID=$!
    until [ -s "$2" ]; do
        kill -0 "$PID" 2>/dev/null || { cat "$2.err" >&2; fail "ended before its first frame"; }
        sleep 0.1
    done
    kill -TERM "$PID"
    wait "$PID"
    RC=$?
    PID=""
    return $RC
}

run "$WORK/case" "$WORK/case.ppm" || fail "exit code $? after SIGTERM"
# The diagnostics' lines, one per texture not loaded.
missing() { grep -c "^ziru: texture \"$1\" not loaded: $2\$" "$WORK/case.ppm.err"; }
case $CASE in
    fifo | dev-zero)
        [ "$CASE" = fifo ] && kind="a FIFO" || kind="a character device"
        for name in Floor04.bmp ParticleFire.tga; do
            [ "$(missing "$name" "not a regular file ($kind)")" = 1 ] ||
                { cat "$WORK/case.ppm.err" >&2; fail "$name not answered as a missing file"; }
        done ;;
    sparse-zeros)
        [ "$(missing Floor04.bmp "not a BMP file.*")" = 1 ] ||
            { cat "$WORK/case.ppm.err" >&2; fail "zeros not refused as no BMP"; } ;;
    sparse-valid)
        ! grep -q "not loaded" "$WORK/case.ppm.err" ||
            { cat "$WORK/case.ppm.err" >&2; fail "a texture was not loaded"; } ;;
esac
run "$WORK/reference" "$WORK/reference.ppm" || fail "exit code $? after SIGTERM (reference)"
cmp -s "$WORK/case.ppm" "$WORK/reference.ppm" ||
    fail "the first frame differs from the one drawn without the hostile files"
echo "PASS ($CASE): drew its first frame, said why, SIGTERM -> exit 0"
