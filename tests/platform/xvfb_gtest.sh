#!/bin/sh
# A test binary's cases on a virtual X display, bare or under openbox: the
# cases that need what only an X server keeps (the picture a window shows).
# Exit code 77 (skipped) where a tool it needs is missing.
#   xvfb_gtest.sh BINARY FILTER bare|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
xvfb_require xvfb-run xprop
[ "$3" = openbox ] && xvfb_require openbox
xvfb_exec 100 "" "$(dirname "$0")/xvfb_gtest_session.sh" "$1" "$2" "$3"
