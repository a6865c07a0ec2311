#!/bin/sh
# The host example's menus on a virtual X display, bare or under openbox:
# runs xvfb_host_session.sh under xvfb-run. Exit code 77 (skipped) where a
# tool it needs is missing.
#   xvfb_host.sh HOST_FLAME ASSETS CHECKER bare|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
xvfb_require xvfb-run xprop
[ "$4" = openbox ] && xvfb_require openbox
xvfb_exec 100 "" "$(dirname "$0")/xvfb_host_session.sh" "$1" "$2" "$3" "$4"
