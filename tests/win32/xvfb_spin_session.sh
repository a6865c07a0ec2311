#!/bin/sh
# Runs inside xvfb-run (see xvfb_spin.sh), on a screen of 1280 x 1024. The
# spin example asks whether to start full screen: No. Its window's client
# area is the 640 x 480 it asked for, showing its picture; F1 puts it full
# screen in a 640 x 480 mode, shown scaled to 1280 x 960 between black bars
# while the screen keeps its size; F1 again brings the window back; Escape
# ends it with the exit code its command line named (WM_QUIT's wParam).
#   xvfb_spin_session.sh SPIN CHECKER bare|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
SPIN=$1
CHECKER=$2
MODE=$3
TITLE="Spinning on ziru"
PID=""
WM_PID=""
DIR=$(mktemp -d)

cleanup() {
    [ -n "$PID" ] && kill "$PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
    rm -rf "$DIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($MODE): $*" >&2
    [ -f "$DIR/shot.ppm" ] && "$CHECKER" "$DIR/shot.ppm" 0 0 >&2
    exit 1
}

screen() { xdpyinfo | awk '/dimensions:/ {print $2}'; }
main_id() { xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | head -n 1; }
# The screenshot shows the picture at W x H (at X, Y when given); a frame
# drawn at a new size may take a moment to come.
shows() {
    import -window root -depth 8 "$DIR/shot.ppm" 2>/dev/null &&
        "$CHECKER" "$DIR/shot.ppm" "$@" >/dev/null 2>&1
}
# A key held for a moment, as a hand presses it: the program reads keys[]
# once a frame, and a press and release that come within one frame (a
# scaled full-screen frame takes longer) would leave nothing to read.
press() {
    W=$(main_id)
    [ -n "$W" ] || fail "no window titled $TITLE before $1"
    xdotool windowfocus "$W" >/dev/null 2>&1
    xdotool keydown "$1"
    sleep 0.3
    xdotool keyup "$1"
}

if [ "$MODE" = openbox ]; then
    start_openbox || fail "openbox did not start"
fi
SCREEN=$(screen)
"$SPIN" 7 >"$DIR/out.txt" 2>&1 &
PID=$!
wait_for '[ -n "$(box_id "Start FullScreen?")" ]' 100 || fail "no question box"
# Typed through XTEST to the focused box, so that the key going up, after
# the box has closed on the key going down, is not left pending.
xdotool windowfocus "$(box_id "Start FullScreen?")" >/dev/null 2>&1
xdotool key n
wait_for '[ -n "$(main_id)" ]' 100 || fail "no window titled $TITLE"
wait_for 'shows 640 480' 50 || fail "no 640 x 480 picture in the window"

press F1
wait_for 'shows 1280 960 0 32' 50 || fail "full screen does not show the picture scaled to 1280 x 960"
[ "$(screen)" = "$SCREEN" ] || fail "the screen is $(screen) in full screen, was $SCREEN"

press F1
wait_for 'shows 640 480' 50 || fail "no 640 x 480 picture back in a window"
[ "$(screen)" = "$SCREEN" ] || fail "the screen is $(screen) after full screen, was $SCREEN"

press Escape
wait_for '! kill -0 $PID 2>/dev/null' 100 || fail "Escape did not end the program"
wait $PID
RC=$?
PID=""
cat "$DIR/out.txt"
[ $RC -eq 7 ] || fail "exit code $RC, expected 7"
echo "PASS ($MODE)"
