#!/bin/sh
# Display modes and frames on a virtual X display of 1280 x 1024, bare or
# under openbox: runs xvfb_modes_session.sh under xvfb-run. Exit code 77
# (skipped) where a tool it needs is missing.
#   xvfb_modes.sh MODES_PROGRAM bare|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
xvfb_require xvfb-run xprop xwininfo xdotool xdpyinfo import convert
[ "$2" = openbox ] && xvfb_require openbox
xvfb_exec 100 "" "$(dirname "$0")/xvfb_modes_session.sh" "$1" "$2"
