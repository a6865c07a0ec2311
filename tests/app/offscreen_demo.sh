#!/bin/sh
# The demo without a display. With the offscreen driver asked for: the
# question box cannot be shown (its texts go to standard error, the answer
# is 0: full screen), scripted input ends it, and the exit code is 0.
# With nothing asked for (no-display): the window cannot be made, the
# window layer says so on standard error and the exit code is 1, at once.
#   offscreen_demo.sh FLAMES close|escape|many-messages|no-display
set -u
FLAMES=$1
case $2 in
    close) EVENTS="30:close" ;;
    escape) EVENTS="30:key:0x1B" ;;
    # Forty inputs queued in one pump, one handled per frame, then the close box.
    many-messages)
        EVENTS=""
        i=1
        while [ $i -le 20 ]; do
            EVENTS="${EVENTS}10:move:$i,$i;"
            EVENTS="${EVENTS}10:key:0x41;"
            i=$((i + 1))
        done
        EVENTS="${EVENTS}11:close"
        ;;
    no-display)
        ERR=$(mktemp)
        trap 'rm -f "$ERR"' EXIT
        timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$FLAMES" 2>"$ERR"
        RC=$?
        cat "$ERR" >&2
        [ $RC -eq 1 ] || { echo "FAIL: exit code $RC, expected 1" >&2; exit 1; }
        grep -qx 'Error: Impossibile creare la finestra per la rispettiva applicazione!' "$ERR" ||
            { echo "FAIL: no window-creation message" >&2; exit 1; }
        echo "PASS $2"
        exit 0
        ;;
    *) echo "unknown case $2" >&2; exit 2 ;;
esac

ERR=$(mktemp)
trap 'rm -f "$ERR"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ZIRU_TEST_EVENTS="$EVENTS" "$FLAMES" 2>"$ERR"
RC=$?
cat "$ERR" >&2
[ $RC -eq 0 ] || { echo "FAIL: exit code $RC" >&2; exit 1; }
grep -qx 'Video!: Settare lo schermo intero?  ' "$ERR" || { echo "FAIL: no question" >&2; exit 1; }
grep -q 'windows are invisible' "$ERR" || { echo "FAIL: no offscreen notice" >&2; exit 1; }
echo "PASS $2"
