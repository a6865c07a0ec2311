#!/bin/sh
# Runs inside xvfb-run (see xvfb_host.sh). The host example opens its pop-up
# menu three ways, each while its frame loop had already cleared the next
# picture: a right click (the pop-up at the pointer), F10 then Down (the
# bar's Flame menu), and M, which the program maps to TrackPopupMenu in its
# frame loop. A picture of each open menu, and one with none, are checked:
# the flame stays on screen behind every menu.
#   xvfb_host_session.sh HOST_FLAME ASSETS CHECKER bare|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
if [ "$4" = openbox ]; then
    start_openbox || { echo "FAIL: openbox did not start"; exit 1; }
fi
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
# Frames: the right click at 30 and 31, its menu pictured at 40, closed at
# 45; F10 at 60, Down at 62 opens the Flame menu, pictured at 75, closed by
# two Escapes; M at 100, pictured at 115, closed at 125; Escape ends it.
EVENTS="30:down:R,600,100;31:up:R,600,100;45:key:0x1B;60:key:0x79;62:key:0x28;80:key:0x1B"
EVENTS="$EVENTS;82:key:0x1B;100:key:0x4D;125:key:0x1B;140:key:0x1B"
DUMPS="20:$DIR/plain.ppm;40:$DIR/right.ppm;75:$DIR/f10.ppm;115:$DIR/key.ppm"
cd "$2" || exit 1
ZIRU_TEST_EVENTS="$EVENTS" ZIRU_FRAME_DUMP="$DUMPS" timeout 60 "$1" >"$DIR/out.txt" 2>&1
RC=$?
cat "$DIR/out.txt"
[ $RC -eq 0 ] || { echo "FAIL: host_flame ended with $RC"; exit 1; }
"$3" "$DIR/plain.ppm" "$DIR/right.ppm" "$DIR/f10.ppm" "$DIR/key.ppm"
