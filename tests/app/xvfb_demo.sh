#!/bin/sh
# The demo on a virtual X display, bare or under a window manager: runs
# xvfb_session.sh under xvfb-run. Exit code 77 (skipped) where a tool it
# needs is missing.
#   xvfb_demo.sh FLAMES MAP_WATCH SCENE_CENTRED bare|openbox|twm|i3|i3-tiled
set -u
. "$(dirname "$0")/../support/xvfb.sh"
xvfb_require xvfb-run xdotool xwininfo xprop import
[ "$4" = bare ] || xvfb_require "${4%-tiled}"
xvfb_exec 100 "" "$(dirname "$0")/xvfb_session.sh" "$1" "$2" "$3" "$4"
