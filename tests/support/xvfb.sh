# Shell helpers of the tests that run programs on a virtual X display;
# sourced by the launchers (which start the server) and by the sessions
# (which drive the programs on it).

# Ends the script as skipped (exit code 77) unless every tool named is here.
xvfb_require() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool missing"; exit 77; }
    done
}

# xvfb_exec SECONDS SERVER_OPTIONS SESSION ARGS...: runs the session script
# under a fresh server of 1280 x 1024, for at most SECONDS.
xvfb_exec() {
    seconds=$1
    options=$2
    shift 2
    # Several servers may start at once on a shared machine: searching for a
    # free display from a number of our own keeps two of them from racing
    # for one. -noreset: a bare server resets when its last client leaves,
    # and the question box is the only client until the window opens; a
    # reset then refuses the program's connection.
    first=$((200 + $$ % 600))
    # The program must use the X display, whatever driver the caller chose.
    unset SDL_VIDEODRIVER
    exec timeout "$seconds" xvfb-run -a -n $first \
        -s "-noreset $options -screen 0 1280x1024x24" sh "$@"
}

# Retries the condition $1 every 0.1 s, up to $2 tries.
wait_for() {
    i=0
    while [ $i -lt "$2" ]; do
        eval "$1" && return 0
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

# The window named $1, found by xwininfo, which lists the UTF-8 names too.
box_id() { xwininfo -root -tree | grep "\"$1\"" | head -n 1 | awk '{print $1}'; }

# answer_box NAME KEY: gives the box named NAME the keyboard focus and
# presses KEY there as a keyboard would (press and release through the
# server). The box acts on the press; the release then goes to whichever
# window has the focus, as a real key's would.
# The box's window exists a moment before it is mapped: it can take the
# focus only once it is viewable.
answer_box() {
    ANSWER_BOX=$1
    wait_for 'xwininfo -id "$(box_id "$ANSWER_BOX")" 2>/dev/null | grep -q IsViewable' 50 ||
        return 1
    timeout 5 xdotool windowfocus --sync "$(box_id "$1")" 2>/dev/null
    xdotool key "$2"
}

# Starts openbox and waits until it manages the screen; false when it does
# not within 10 s. Its process id is left in WM_PID.
start_openbox() {
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 100
}

# start_manager bare|openbox|twm|i3|i3-tiled: the window manager of a test,
# its process id left in WM_PID. twm names itself nowhere (no EWMH): it is
# given a moment and must still run. i3 runs with a configuration of its own
# (no bar, no key bindings), in which it floats fixed-size windows; as
# i3-tiled it tiles every normal window whatever its size hints (dialogs,
# such as a message box, still float).
start_manager() {
    case $1 in
        bare) return 0 ;;
        openbox) start_openbox ;;
        twm)
            twm >/dev/null 2>&1 &
            WM_PID=$!
            sleep 1
            kill -0 "$WM_PID" 2>/dev/null
            ;;
        i3 | i3-tiled)
            I3_CONFIG=$(mktemp)
            printf '# i3 config file (v4)\nfont pango:DejaVu Sans Mono 8\n' >"$I3_CONFIG"
            [ "$1" = i3 ] ||
                echo 'for_window [window_type="normal"] floating disable' >>"$I3_CONFIG"
            i3 -c "$I3_CONFIG" >/dev/null 2>&1 &
            WM_PID=$!
            wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 100
            ;;
        *) return 1 ;;
    esac
}

# The outer rectangle of window $1 as x,y,WxH, measured in the X tree: its
# top-level ancestor (the manager's frame, or the window itself where none
# frames it), border included (xwininfo's upper-left corner is the
# border's). Managers that publish no frame extents are measured alike.
outer_rect() {
    OUTER_WINDOW=$1
    OUTER_ROOT=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while :; do
        OUTER_PARENT=$(xwininfo -tree -id "$OUTER_WINDOW" 2>/dev/null |
            awk '/Parent window id:/ {print $4}')
        [ -n "$OUTER_PARENT" ] || return 1
        [ "$OUTER_PARENT" = "$OUTER_ROOT" ] && break
        OUTER_WINDOW=$OUTER_PARENT
    done
    xwininfo -id "$OUTER_WINDOW" | awk -F: '
        /Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2} /Border width/ {b=$2}
        /Width:/ {w=$2} /Height:/ {h=$2}
        END {print x+0","y+0","(w+2*b)"x"(h+2*b)}'
}
