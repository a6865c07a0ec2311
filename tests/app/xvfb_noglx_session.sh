#!/bin/sh
# Inside an X server without GLX: the demo asks its question, then cannot
# make a GL context; the window layer's initialisation message shows in a
# box captioned "Error" and on standard error, and once the box is
# dismissed the program ends with exit code 1 (no X error ends it first).
#   xvfb_noglx_session.sh FLAMES
set -u
. "$(dirname "$0")/../support/xvfb.sh"
FLAMES=$1
ERR=$(mktemp)
PID=""
trap '[ -n "$PID" ] && kill "$PID" 2>/dev/null; rm -f "$ERR"' EXIT

fail() {
    echo "FAIL: $*" >&2
    cat "$ERR" >&2
    exit 1
}

xdpyinfo 2>/dev/null | grep -q GLX && fail "the server has GLX"
"$FLAMES" 2>"$ERR" &
PID=$!
wait_for '[ -n "$(box_id Video!)" ]' 100 || fail "no question box"
answer_box Video! Escape
wait_for '[ -n "$(box_id Error)" ] || ! kill -0 $PID 2>/dev/null' 100 || fail "no error box"
kill -0 $PID 2>/dev/null || fail "ended before its error box"
answer_box Error Return
wait_for '! kill -0 $PID 2>/dev/null' 50 || fail "still running after the error box"
wait "$PID"
RC=$?
PID=""
[ $RC -eq 1 ] || fail "exit code $RC, expected 1"
grep -qx 'Error: la rispettiva applicazione non .* stata inizilizata!' "$ERR" ||
    fail "no initialisation message on standard error"
echo "PASS: no GLX -> the initialisation message, exit code 1"
