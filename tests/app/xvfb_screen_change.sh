#!/bin/sh
# The demo full screen on a virtual X display, bare or under openbox, while
# the screen changes size through RandR: runs xvfb_screen_change_session.sh
# under xvfb-run. Exit code 77 (skipped) where a tool it needs is missing.
#   xvfb_screen_change.sh FLAMES SCREEN_SIZE SCENE_CENTRED bare|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
xvfb_require xvfb-run xdotool xwininfo xprop import
[ "$4" = openbox ] && xvfb_require openbox
xvfb_exec 100 "" "$(dirname "$0")/xvfb_screen_change_session.sh" "$@"
