#!/bin/sh
# The demo's start-up against texture files a hostile or careless folder
# can hold: for each case, the time from start to the first frame and the
# peak memory of the process. Offscreen, one run per case, each in a fresh
# folder; a case that shows no frame within LIMIT seconds (10 unless
# given) is ended (SIGKILL) and reported as hung.
#   bench/hostile_files.sh FLAMES [LIMIT [CASE...]]
# Cases: the real textures; both names as FIFOs (no writer ever comes);
# both names as links to /dev/zero; a 2 GiB sparse Floor04.bmp that starts
# as the real file (a valid header) and one that is zeros throughout.
set -u
FLAMES=$(realpath "$1")
LIMIT=${2:-10}
shift $(( $# < 2 ? $# : 2 ))
CASES=${*:-real fifo dev-zero sparse-valid sparse-zeros}
ASSETS=$(dirname "$0")/../assets
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# first_frame DIR: runs the demo in DIR, prints "MS KB" (milliseconds to
# the first frame, peak resident kilobytes) or "hung KB".
first_frame() {
    dir=$1
    rm -f "$WORK/frame.ppm" "$WORK/time.txt"
    start=$(date +%s%N)
    # The subshell becomes time(1), whose one child is the demo.
    (cd "$dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen \
        ZIRU_FRAME_DUMP="1:$WORK/frame.ppm" ZIRU_TEST_EVENTS="3:close" \
        /usr/bin/time -f %M -o "$WORK/time.txt" "$FLAMES" >/dev/null 2>&1) &
    timer=$!
    ms=hung
    while [ $(( ($(date +%s%N) - start) / 1000000 )) -lt $((LIMIT * 1000)) ]; do
        if [ -s "$WORK/frame.ppm" ]; then
            ms=$(( ($(date +%s%N) - start) / 1000000 ))
            break
        fi
        sleep 0.01
    done
    if [ "$ms" = hung ]; then
        demo=$(pgrep -P "$timer")
        [ -n "$demo" ] && kill -KILL "$demo"
    fi
    # time(1) writes its figure once the demo has ended.
    wait "$timer" 2>/dev/null
    kb=$(tail -n 1 "$WORK/time.txt" 2>/dev/null)
    echo "$ms ${kb:-?}"
}

prepare() {
    rm -rf "$WORK/case" && mkdir "$WORK/case"
    case $1 in
        real)
            cp "$ASSETS/Floor04.bmp" "$ASSETS/ParticleFire.tga" "$WORK/case/" ;;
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
    esac
}

printf '%-14s %18s %14s\n' case "first frame (ms)" "peak (MB)"
for c in $CASES; do
    prepare "$c"
    set -- $(first_frame "$WORK/case")
    mb=?
    [ "$2" != "?" ] && mb=$(awk -v kb="$2" 'BEGIN { printf "%.1f", kb / 1024 }')
    printf '%-14s %18s %14s\n' "$c" "$1" "$mb"
done
