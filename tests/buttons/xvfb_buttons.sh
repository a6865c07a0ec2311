#!/bin/sh
# The shaped-buttons example on a virtual X display, bare or under a window manager:
# runs xvfb_buttons_session.sh under xvfb-run. Exit code 77 (skipped) where
# a tool it needs is missing.
#   xvfb_buttons.sh BUTTONS_FLAMES ASSETS bare|openbox|twm|i3
set -u
. "$(dirname "$0")/../support/xvfb.sh"
xvfb_require xvfb-run xdotool xwininfo xprop import convert
[ "$3" = openbox ] && xvfb_require openbox xmessage
[ "$3" = twm ] || [ "$3" = i3 ] && xvfb_require "$3"
xvfb_exec 100 "" "$(dirname "$0")/xvfb_buttons_session.sh" "$1" "$2" "$3"
