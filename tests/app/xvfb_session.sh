#!/bin/sh
# Inside an X server, bare or with a window manager (openbox, which
# publishes its frame; twm, which names itself nowhere and publishes
# nothing; i3, a tiling manager that floats fixed-size windows and
# publishes its frame only after mapping; i3 again told to tile every
# normal window, which overrides the size asked for): the question
# box appears with its caption; No gives the framed 800 x 600 window with its
# outer corner at 0, 0 (bare: the layer's own frame, its 794 x 578 client
# area at 3, 19; with a window manager: that manager's real frame around
# the client area; tiled: the tile, the whole screen, with the whole scene
# drawn in the middle of it), Yes a window covering the screen (with a
# manager in its full-screen state); exactly one main window is mapped each
# run, and on a
# bare server no more than three top-level X windows are made before it
# shows; Escape, Alt+F4 and the close box each end the program within a few seconds with
# exit code 0. The window carries the class icon and its title in both the
# legacy and the EWMH name.
#   xvfb_session.sh FLAMES MAP_WATCH SCENE_CENTRED bare|openbox|twm|i3|i3-tiled
set -u
. "$(dirname "$0")/../support/xvfb.sh"
FLAMES=$1
WATCH=$2
SCENE_CENTRED=$3
MODE=$4
TITLE="Esempio di fiamme con ZirUzodo"
PID=""
WATCH_PID=""
WM_PID=""
MAPS=$(mktemp)
SHOT=$(mktemp --suffix=.ppm)

cleanup() {
    [ -n "$PID" ] && kill "$PID" 2>/dev/null
    [ -n "$WATCH_PID" ] && kill "$WATCH_PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
    rm -f "$MAPS" "$SHOT" "${I3_CONFIG:-}"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($MODE): $*" >&2
    echo "display $DISPLAY: $(xwininfo -root -tree 2>&1 | grep -v 'has no name' | head -n 20)" >&2
    exit 1
}

main_id() { xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | head -n 1; }
# The outer rectangle as x,y,WxH, measured in the X tree.
outer() { outer_rect "$1"; }
# The window's own picture shows the whole scene centred (the first frames
# at the tile's size may take a moment to come).
centred() {
    import -window "$1" -depth 8 "$SHOT" 2>/dev/null && "$SCENE_CENTRED" "$SHOT" >/dev/null 2>&1
}

start_manager "$MODE" || fail "$MODE did not start"
"$WATCH" "$TITLE" >"$MAPS" &
WATCH_PID=$!
wait_for 'grep -q READY "$MAPS"' 50 || fail "map watcher did not start"

SCREEN=$(xwininfo -root | awk -F: '/Width/ {w=$2} /Height/ {h=$2} END {gsub(/ /,"",w);
    gsub(/ /,"",h); print w"x"h}')

# run_case ANSWER-KEY EXPECTED-OUTER CLOSE
run_case() {
    BEFORE=$(grep -c MAP "$MAPS")
    LINES=$(wc -l <"$MAPS")
    "$FLAMES" &
    PID=$!
    wait_for '[ -n "$(box_id Video!)" ]' 100 || fail "no question box"
    answer_box Video! "$1"
    wait_for '[ -n "$(main_id)" ]' 100 || fail "no window titled $TITLE after $1"
    W=$(main_id)
    EXPECTED=$2
    # A window manager's frame may come a moment after mapping.
    wait_for 'GOT=$(outer "$W" 2>/dev/null); [ "$GOT" = "$EXPECTED" ]' 30 ||
        fail "answer $1: outer rectangle $GOT, expected $EXPECTED"
    # The class icon (the standard application icon) reaches the desktop;
    # the legacy name is a Latin-1 STRING, the EWMH one UTF-8.
    xprop -id "$W" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "no window icon"
    xprop -id "$W" WM_NAME | grep -qx "WM_NAME(STRING) = \"$TITLE\"" || fail "no Latin-1 WM_NAME"
    xprop -id "$W" _NET_WM_NAME | grep -qx "_NET_WM_NAME(UTF8_STRING) = \"$TITLE\"" ||
        fail "no UTF-8 _NET_WM_NAME"
    if [ "$MODE" = i3-tiled ] && [ "$1" = Escape ]; then
        wait_for 'centred "$W"' 50 ||
            fail "tiled: the scene is not whole in the middle: $("$SCENE_CENTRED" "$SHOT" 2>&1)"
    fi
    if [ "$1" = Return ]; then
        # Full screen: the program's own window is the whole screen, with
        # nothing of a manager's frame around or over it.
        INNER=$(xwininfo -id "$W" | awk -F: '/Absolute upper-left X/ {x=$2}
            /Absolute upper-left Y/ {y=$2} /Width:/ {w=$2} /Height:/ {h=$2}
            END {print x+0","y+0","w+0"x"h+0}')
        [ "$INNER" = "0,0,$SCREEN" ] || fail "full screen: the window itself is $INNER"
    fi
    if [ "$MODE" != bare ] && [ "$MODE" != twm ] && [ "$1" = Return ]; then
        xprop -id "$W" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
            fail "full screen without the window manager's full-screen state"
    fi
    # Focus comes with showing; give the program a moment to take it.
    sleep 0.5
    case $3 in
        closebox)
            # Openbox's default theme: the close button ends 3 pixels from
            # the frame's right edge, in the middle of the title bar.
            xdotool mousemove 789 9 click 1 ;;
        *) xdotool key "$3" ;;
    esac
    wait_for '! kill -0 $PID 2>/dev/null' 50 || fail "still running 5 s after $3"
    wait "$PID"
    RC=$?
    PID=""
    [ $RC -eq 0 ] || fail "exit code $RC after $3"
    MAPPED=$(($(grep -c MAP "$MAPS") - BEFORE))
    [ "$MAPPED" -eq 1 ] || fail "$MAPPED main windows mapped, expected 1"
    if [ "$MODE" = bare ]; then
        # Top-level X windows made before the main window is mapped: the
        # question box, the GL driver's own probe and the main window, as
        # a bare SDL program asking the same question makes.
        MADE=$(tail -n +"$((LINES + 1))" "$MAPS" | awk '/^MAP/ {exit} /^CREATE/ {n++} END {print n+0}')
        [ "$MADE" -le 3 ] || fail "$MADE X windows made before the main window showed, expected 3"
    fi
    echo "PASS ($MODE): answer $1, outer $GOT, one window mapped, $3 -> exit 0"
}

case $MODE in
    openbox)
        run_case Escape "0,0,800x600" Escape
        run_case Escape "0,0,800x600" alt+F4
        run_case Escape "0,0,800x600" closebox
        run_case Return "0,0,$SCREEN" Escape
        ;;
    bare)
        run_case Escape "3,19,794x578" Escape
        run_case Escape "3,19,794x578" alt+F4
        run_case Return "0,0,$SCREEN" Escape
        ;;
    i3-tiled)
        run_case Escape "0,0,$SCREEN" Escape
        run_case Escape "0,0,$SCREEN" alt+F4
        run_case Return "0,0,$SCREEN" Escape
        ;;
    *)
        run_case Escape "0,0,800x600" Escape
        run_case Escape "0,0,800x600" alt+F4
        run_case Return "0,0,$SCREEN" Escape
        ;;
esac
