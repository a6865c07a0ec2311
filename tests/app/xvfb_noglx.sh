#!/bin/sh
# The demo on a virtual X display without the GLX extension: runs
# xvfb_noglx_session.sh under xvfb-run. Exit code 77 (skipped) where a tool
# it needs is missing.
#   xvfb_noglx.sh FLAMES
set -u
for tool in xvfb-run xdotool xwininfo xdpyinfo; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool missing"; exit 77; }
done
FIRST=$((200 + $$ % 600))
unset SDL_VIDEODRIVER
exec timeout 60 xvfb-run -a -n $FIRST -s "-noreset -extension GLX -screen 0 1280x1024x24" \
    sh "$(dirname "$0")/xvfb_noglx_session.sh" "$1"
