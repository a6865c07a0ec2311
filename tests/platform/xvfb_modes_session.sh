#!/bin/sh
# Runs inside xvfb-run (see xvfb_modes.sh).
# 1. A 640 x 480 mode set by the program: its picture fills the 1280 x 1024
#    screen with the aspect kept (1280 x 960, 32-pixel black bars above and
#    below), a click lands at the scaled point, and the server's screen
#    stays 1280 x 1024 throughout.
# 2. A framed window made from AdjustWindowRectEx's rectangle for 640 x 480:
#    its client area, as the program and the X server see it, is 640 x 480;
#    the keys of the US layout reach it as their virtual keys and
#    characters (the number pad's keys with Num Lock, which the server
#    toggles around them, as VK_NUMLOCK).
#   xvfb_modes_session.sh MODES_PROGRAM bare|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
if [ "$2" = openbox ]; then
    start_openbox || { echo "FAIL: openbox did not start"; exit 1; }
fi
DIR=$(mktemp -d)
PROGRAM_PID=
trap '[ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null; rm -rf "$DIR"' EXIT
FAILED=0
fail() {
    echo "FAIL: $*"
    FAILED=1
}

screen_size() { xdpyinfo | awk '/dimensions:/ {print $2}'; }

# The colour of the screenshot's pixel X, Y as #RRGGBB.
pixel() {
    convert "$DIR/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- |
        awk 'NR == 2 {print $3}' | cut -c1-7
}

expect_pixel() {
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] || fail "pixel $1,$2 is $got, not $3 ($4)"
}

# Starts the program in mode $1 and waits for its picture.
start_program() {
    "$PROGRAM" "$1" >"$DIR/out.txt" 2>"$DIR/err.txt" &
    PROGRAM_PID=$!
    wait_for 'grep -q ready "$DIR/out.txt"' 150 || {
        cat "$DIR/out.txt" "$DIR/err.txt"
        echo "FAIL: the program drew nothing"
        exit 1
    }
    # A manager may still be settling the window: a moment more.
    sleep 0.5
}

# Ends the program with Escape and checks its exit code.
end_program() {
    xdotool key Escape
    wait "$PROGRAM_PID"
    RC=$?
    PROGRAM_PID=
    cat "$DIR/out.txt"
    [ $RC -eq 0 ] || fail "the program ended with $RC"
}

PROGRAM=$1
[ "$(screen_size)" = 1280x1024 ] || fail "the screen is $(screen_size) at the start"

# ----- 1. The emulated mode -------------------------------------------------
start_program fullscreen
[ "$(screen_size)" = 1280x1024 ] || fail "the mode changed the screen to $(screen_size)"
import -window root "$DIR/shot.png"
expect_pixel 640 10 "#000000" "the bar above"
expect_pixel 640 1013 "#000000" "the bar below"
expect_pixel 5 33 "#FF0000" "the picture's top-left corner"
expect_pixel 5 990 "#FF0000" "its bottom-left corner"
expect_pixel 635 512 "#FF0000" "the left half"
expect_pixel 645 512 "#0000FF" "the right half"
expect_pixel 1274 33 "#0000FF" "its top-right corner"
# Screen pixel 960, 512 is the program's pixel 480, 240.
xdotool mousemove 960 512 click 1
wait_for 'grep -q "^click" "$DIR/out.txt"' 50 || fail "no click reached the program"
end_program
grep -q "^mode 640 480$" "$DIR/out.txt" || fail "the program did not see a 640 x 480 screen"
grep -q "^click 480 240$" "$DIR/out.txt" || fail "the click landed elsewhere"
grep -q "^client 640 480$" "$DIR/out.txt" || fail "the window's client area is not the mode's"
grep -q "^screen 1280 1024$" "$DIR/out.txt" || fail "the desktop's size did not come back"
[ "$(screen_size)" = 1280x1024 ] || fail "the screen is $(screen_size) after the program"

# ----- 2. The adjusted frame ------------------------------------------------
start_program framed
ID=$(xwininfo -root -tree | grep '"Modes program"' | head -n 1 | awk '{print $1}')
SIZE=$(xwininfo -id "$ID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w"x"h}')
[ "$SIZE" = 640x480 ] || fail "the X window of the client area is $SIZE"
CORNER=$(xwininfo -id "$ID" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x","y}')
[ "$CORNER" = 100,100 ] || fail "the client area's corner is at $CORNER"
# Keys of the US layout as a keyboard gives them: each one's virtual-key
# code, and the character TranslateMessage makes of those that type one.
xdotool key F1 F12 KP_0 KP_1 KP_9 Prior Next space Return Left Up Right Down a shift+a
wait_for 'grep -q "^up 41" "$DIR/out.txt" && [ "$(grep -c "^up 41" "$DIR/out.txt")" = 2 ]' 50 ||
    fail "not every key reached the program"
end_program
grep -q "^client 640 480$" "$DIR/out.txt" || fail "GetClientRect did not give 640 x 480"
KEYS=$(grep "^key" "$DIR/out.txt" | grep -v "key 90" | awk '{printf "%s ", $2}')
[ "$KEYS" = "70 7b 60 61 69 21 22 20 0d 25 26 27 28 41 10 41 1b " ] ||
    fail "the keys came as $KEYS"
CHARS=$(grep "^char" "$DIR/out.txt" | awk '{printf "%s ", $2}')
[ "$CHARS" = "30 31 39 20 0d 61 41 1b " ] || fail "the characters came as $CHARS"
[ $FAILED -eq 0 ] || exit 1
echo "PASS"
