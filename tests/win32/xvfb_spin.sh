#!/bin/sh
# The spin example on a virtual X display, bare or under openbox: runs
# xvfb_spin_session.sh under xvfb-run. Exit code 77 (skipped) where a tool
# it needs is missing.
#   xvfb_spin.sh SPIN CHECKER bare|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
xvfb_require xvfb-run xdotool xwininfo xdpyinfo import
[ "$3" = openbox ] && xvfb_require openbox xprop
xvfb_exec 100 "" "$(dirname "$0")/xvfb_spin_session.sh" "$1" "$2" "$3"
