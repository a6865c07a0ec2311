#!/bin/sh
# The demo offscreen, its texture names given to files that are no
# textures: FIFOs nobody writes to, links to /dev/zero, and a 2 GiB sparse
# Floor04.bmp, with the real file's bytes at its start or with none. Each
# time the demo draws (its first frame is dumped) and SIGTERM then ends it
# with exit code 0. Behind the real file's headers the first frame is the
# one the real textures give. A demo that waits on a FIFO never draws: the
# test's own timeout ends it.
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

mkdir "$WORK/case" "$WORK/real"
cp "$ASSETS/Floor04.bmp" "$ASSETS/ParticleFire.tga" "$WORK/real/"
case $CASE in
    fifo)
        mkfifo "$WORK/case/Floor04.bmp" "$WORK/case/ParticleFire.tga" ;;
    dev-zero)
        ln -s /dev/zero "$WORK/case/Floor04.bmp"
        ln -s /dev/zero "$WORK/case/ParticleFire.tga" ;;
    sparse-valid)
        cp "$ASSETS/Floor04.bmp" "$ASSETS/ParticleFire.tga" "$WORK/case/"
        truncate -s 2G "$WORK/case/Floor04.bmp" ;;
    sparse-zeros)
        cp "$ASSETS/ParticleFire.tga" "$WORK/case/"
        truncate -s 2G "$WORK/case/Floor04.bmp" ;;
    *) echo "unknown case $CASE" >&2; exit 2 ;;
esac

# run DIR FRAME: the demo in DIR, its first frame dumped to FRAME; ended by
# SIGTERM once the frame is there. Its exit code is the result.
run() {
    (cd "$1" && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen \
        ZIRU_FRAME_DUMP="1:$2" "$FLAMES" >/dev/null 2>"$2.err") &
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
if [ "$CASE" = sparse-valid ]; then
    run "$WORK/real" "$WORK/real.ppm" || fail "exit code $? after SIGTERM (real textures)"
    cmp -s "$WORK/case.ppm" "$WORK/real.ppm" ||
        fail "the first frame differs from the one the real textures give"
fi
echo "PASS ($CASE): drew its first frame, SIGTERM -> exit 0"
