#!/bin/sh
# The demo on a virtual X display without the GLX extension: runs
# xvfb_noglx_session.sh under xvfb-run. Exit code 77 (skipped) where a tool
# it needs is missing.
#   xvfb_noglx.sh FLAMES
set -u
. "$(dirname "$0")/../support/xvfb.sh"
xvfb_require xvfb-run xdotool xwininfo xdpyinfo
xvfb_exec 60 "-extension GLX" "$(dirname "$0")/xvfb_noglx_session.sh" "$1"
