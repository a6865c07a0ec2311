#!/bin/sh
# The shaped-buttons example on a virtual X display, bare or under openbox:
# runs xvfb_buttons_session.sh under xvfb-run. Exit code 77 (skipped) where
# a tool it needs is missing.
#   xvfb_buttons.sh BUTTONS_FLAMES ASSETS bare|openbox
set -u
TOOLS="xvfb-run xdotool xwininfo xprop import convert"
[ "$3" = openbox ] && TOOLS="$TOOLS openbox xmessage"
for tool in $TOOLS; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool missing"; exit 77; }
done
FIRST=$((200 + $$ % 600))
unset SDL_VIDEODRIVER
exec timeout 100 xvfb-run -a -n $FIRST -s "-noreset -screen 0 1280x1024x24" \
    sh "$(dirname "$0")/xvfb_buttons_session.sh" "$1" "$2" "$3"
