#!/bin/sh
# Inside an X server of 1280 x 1024, bare or with a window manager: the demo
# answered Yes runs full screen; the screen goes to 1024 x 768 and back to
# 1280 x 1024, and each time the demo's window covers the new screen and a
# screenshot shows the whole scene in the middle of it (not the old size's
# picture cut at the right and the bottom). Escape then ends it, exit 0.
#   xvfb_screen_change_session.sh FLAMES SCREEN_SIZE SCENE_CENTRED bare|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
FLAMES=$1
SCREEN_SIZE=$2
SCENE_CENTRED=$3
MODE=$4
TITLE="Esempio di fiamme con ZirUzodo"
PID=""
WM_PID=""
SHOT=$(mktemp --suffix=.ppm)

cleanup() {
    [ -n "$PID" ] && kill "$PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
    rm -f "$SHOT"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($MODE): $*" >&2
    exit 1
}

main_id() { xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | head -n 1; }
geometry() {
    xwininfo -id "$1" | awk -F: '/Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2}
        /Width/ {w=$2} /Height/ {h=$2} END {gsub(/ /,"",x); gsub(/ /,"",y); gsub(/ /,"",w);
        gsub(/ /,"",h); print x","y","w"x"h}'
}
# The screenshot shows the whole scene centred (a frame drawn at the new
# size may take a moment to come).
centred() {
    import -window root -depth 8 "$SHOT" 2>/dev/null && "$SCENE_CENTRED" "$SHOT" >/dev/null 2>&1
}

if [ "$MODE" = openbox ]; then
    start_openbox || fail "openbox did not start"
fi
# Textures from the source tree's assets, the demo's working directory.
cd "$(dirname "$0")/../../assets" || fail "no assets"
"$FLAMES" &
PID=$!
wait_for '[ -n "$(box_id Video!)" ]' 100 || fail "no question box"
xdotool key --window "$(box_id Video!)" Return
wait_for '[ -n "$(main_id)" ]' 100 || fail "no window titled $TITLE"
W=$(main_id)
wait_for '[ "$(geometry "$W")" = "0,0,1280x1024" ]' 50 ||
    fail "full screen at $(geometry "$W"), expected 0,0,1280x1024"
wait_for centred 50 || fail "the scene is not whole at 1280 x 1024"

for size in 1024x768 1280x1024; do
    "$SCREEN_SIZE" "${size%x*}" "${size#*x}" || fail "the server refused $size"
    wait_for '[ "$(geometry "$W")" = "0,0,$size" ]' 50 ||
        fail "after the change to $size the window is at $(geometry "$W")"
    wait_for centred 50 || fail "the scene is not whole at $size: $("$SCENE_CENTRED" "$SHOT")"
    echo "PASS ($MODE): screen $size, window 0,0,$size, $("$SCENE_CENTRED" "$SHOT")"
done

xdotool key Escape
wait_for '! kill -0 $PID 2>/dev/null' 50 || fail "still running 5 s after Escape"
wait "$PID"
RC=$?
PID=""
[ $RC -eq 0 ] || fail "exit code $RC after Escape"
echo "PASS ($MODE): Escape -> exit 0"
