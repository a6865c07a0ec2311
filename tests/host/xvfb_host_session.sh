#!/bin/sh
# Runs inside xvfb-run (see xvfb_host.sh). The host example opens its menus
# five ways, each while its frame loop had already cleared the next
# picture: a right click (the pop-up at the pointer), F10 then Down (the
# bar's Flame menu), M, which the program maps to TrackPopupMenu in its
# frame loop, a left click on the bar's title, and a last right click. A
# picture of each open menu, and one with none, are checked: the flame
# stays on screen behind every menu, and where an item is highlighted its
# help text fills the status bar. Standard output shows each help text and
# the state's return to the status bar as every menu closes. The last
# pop-up is closed with one Escape, and one more ends the program.
#   xvfb_host_session.sh HOST_FLAME ASSETS CHECKER bare|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
if [ "$4" = openbox ]; then
    start_openbox || { echo "FAIL: openbox did not start"; exit 1; }
fi
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
# Frames: the right click at 30 and 31, Down at 35 highlights its first
# item, pictured at 40, closed at 45; F10 at 60, Down at 62 opens the Flame
# menu, pictured at 75, closed by two Escapes; M at 100, pictured at 115,
# closed at 125; a click on the bar's Flame at 130, pictured at 135, closed
# by two Escapes (the drop-down, then the bar); a right click at 150, closed
# at 155; the Escape at 160 ends the program.
EVENTS="30:down:R,600,100;31:up:R,600,100;35:key:0x28;45:key:0x1B;60:key:0x79;62:key:0x28"
EVENTS="$EVENTS;80:key:0x1B;82:key:0x1B;100:key:0x4D;125:key:0x1B"
EVENTS="$EVENTS;130:down:L,20,10;131:up:L,20,10;140:key:0x1B;142:key:0x1B"
EVENTS="$EVENTS;150:down:R,600,100;151:up:R,600,100;155:key:0x1B;160:key:0x1B"
DUMPS="20:$DIR/plain.ppm;40:$DIR/right.ppm;75:$DIR/f10.ppm;115:$DIR/key.ppm;135:$DIR/click.ppm"
cd "$2" || exit 1
ZIRU_TEST_EVENTS="$EVENTS" ZIRU_FRAME_DUMP="$DUMPS" timeout 60 "$1" >"$DIR/out.txt" 2>&1
RC=$?
cat "$DIR/out.txt"
[ $RC -eq 0 ] || { echo "FAIL: host_flame ended with $RC"; exit 1; }
for help in "help: The next of the three flame lengths" "help: More wind: the flame sways further" \
    "help: The flame's wind, sway, length and scale"; do
    grep -qF "$help" "$DIR/out.txt" || { echo "FAIL: no \"$help\""; exit 1; }
done
CLOSED=$(grep -c "^menus closed: length 2.5 | sway 0.25 | scale lock on$" "$DIR/out.txt")
[ "$CLOSED" -eq 5 ] || { echo "FAIL: the state came back $CLOSED times, not once a menu"; exit 1; }
"$3" "$DIR/plain.ppm" "$DIR/right.ppm+help" "$DIR/f10.ppm+help" "$DIR/key.ppm" \
    "$DIR/click.ppm+help"
