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
