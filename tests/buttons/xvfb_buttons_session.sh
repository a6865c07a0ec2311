#!/bin/sh
# The shaped-buttons example on an X server, bare or under openbox, driven
# as a user would: a left drag on the floor turns the scene; after a burst
# of pointer moves ending over the disc button its hover picture shows at
# once (moves not yet taken merge, so none pile up); under the window
# manager a click on the example while another window is active reaches the
# star button (the light changes colour) and activates the window; the
# close box (openbox) or Alt+F4 ends it with exit code 0.
# Under twm and i3 (managers that publish no frame, or publish it late) the
# outer rectangle is 800 x 600 at 0, 0 as under openbox.
#   xvfb_buttons_session.sh BUTTONS_FLAMES ASSETS bare|openbox|twm|i3
set -u
. "$(dirname "$0")/../support/xvfb.sh"
EXAMPLE=$1
ASSETS=$2
MODE=$3
TITLE="Shaped image buttons over the flames"
PID=""
WM_PID=""
OTHER_PID=""
SHOT=$(mktemp --suffix=.png)

cleanup() {
    for p in "$PID" "$OTHER_PID" "$WM_PID"; do [ -n "$p" ] && kill "$p" 2>/dev/null; done
    rm -f "$SHOT" "${I3_CONFIG:-}"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($MODE): $*" >&2
    exit 1
}

main_id() { xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | head -n 1; }
# The colour of the screen pixel at X, Y as RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" "$SHOT" 2>/dev/null &&
        convert "$SHOT" -format '%[hex:p{0,0}]' info: 2>/dev/null | cut -c1-6
}
# A screen point of the client area: client X, Y.
at() { echo "$((CX + $1)) $((CY + $2))"; }

start_manager "$MODE" || fail "$MODE did not start"

"$EXAMPLE" "$ASSETS" &
PID=$!
wait_for '[ -n "$(main_id)" ]' 100 || fail "no window titled $TITLE"
W=$(main_id)
if [ "$MODE" != bare ]; then
    wait_for 'GOT=$(outer_rect "$W"); [ "$GOT" = "0,0,800x600" ]' 30 ||
        fail "outer rectangle $GOT, expected 0,0,800x600"
    echo "PASS ($MODE): outer $GOT"
fi
CX=$(xwininfo -id "$W" | awk -F: '/Absolute upper-left X/ {gsub(/ /,"",$2); print $2}')
CY=$(xwininfo -id "$W" | awk -F: '/Absolute upper-left Y/ {gsub(/ /,"",$2); print $2}')
sleep 1

# The disc button sits at client 12, 12 (64 x 64): its normal and hover
# pictures differ at its point 32, 18.
DISC="$(at 44 30)"
NORMAL=$(pixel $DISC)
[ -n "$NORMAL" ] || fail "cannot read the screen"

# A left drag over the floor turns the scene: the floor under the pointer
# changes.
FLOOR="$(at 400 430)"
BEFORE=$(pixel $FLOOR)
xdotool mousemove $(at 300 450) mousedown 1
for x in 320 340 360 380 400 420 440 460; do xdotool mousemove $(at $x 450); done
xdotool mouseup 1
wait_for '[ "$(pixel $FLOOR)" != "$BEFORE" ]' 20 || fail "the drag did not turn the scene"
echo "PASS ($MODE): a drag turns the scene"

# A burst of 2000 moves over the scene, the last one onto the disc. The
# example takes one message a frame: were the moves queued one by one, the
# hover would show only some thousand frames later.
MOVES=""
i=0
while [ $i -lt 1000 ]; do
    MOVES="$MOVES mousemove $(at $((300 + i % 200)) 300) mousemove $(at $((300 + i % 200)) 301)"
    i=$((i + 1))
done
xdotool $MOVES mousemove $DISC
wait_for '[ "$(pixel $DISC)" != "$NORMAL" ]' 10 ||
    fail "the hover picture did not show within a second after a burst of moves"
HOVER=$(pixel $DISC)
echo "PASS ($MODE): hover $NORMAL -> $HOVER right after a burst of moves"
xdotool mousemove $(at 400 300)
wait_for '[ "$(pixel $DISC)" = "$NORMAL" ]' 20 || fail "the hover picture stayed"

if [ "$MODE" = openbox ]; then
    # Another window takes the focus; the first click on the example's star
    # button (client 160, 12) must reach it.
    xmessage -geometry 200x80+900+800 "other" &
    OTHER_PID=$!
    wait_for '[ "$(xdotool getactivewindow 2>/dev/null)" != "$W" ] && [ -n "$(xdotool search --name "^xmessage$" 2>/dev/null)" ]' 50 ||
        fail "the other window did not take the focus"
    sleep 0.5
    LIGHT_BEFORE=$(pixel $FLOOR)
    xdotool mousemove $(at 192 44) click 1
    wait_for '[ "$(xdotool getactivewindow 2>/dev/null)" = "$W" ]' 20 ||
        fail "the click did not activate the window"
    wait_for '[ "$(pixel $FLOOR)" != "$LIGHT_BEFORE" ]' 20 ||
        fail "the click on an inactive window did not reach the star button"
    echo "PASS ($MODE): the first click on an inactive window reaches its button"
    kill "$OTHER_PID"
    OTHER_PID=""
    # The close box of openbox's default theme: 11 pixels in from the
    # frame's right edge, in the middle of its 20-pixel title bar.
    xdotool mousemove 789 9 click 1
    HOW="the close box"
else
    xdotool mousemove $(at 400 300) key alt+F4
    HOW="Alt+F4"
fi
wait_for '! kill -0 $PID 2>/dev/null' 50 || fail "still running 5 s after $HOW"
wait "$PID"
RC=$?
PID=""
[ $RC -eq 0 ] || fail "exit code $RC after $HOW"
echo "PASS ($MODE): $HOW -> exit 0"
