#!/usr/bin/env bash
# Builds the flame demo (only what it needs) and starts it with assets/ as
# its working directory. The build prints one line; its log is kept in
# build/run-demo.log and shown when the build fails.
#
#   ./run-demo.sh          on a display: the demo asks whether to run full
#                          screen (Return: yes, Escape: no), Escape ends it
#   ./run-demo.sh --xvfb   on a virtual X display of its own: answers the
#                          question (no), lets the demo run a few seconds,
#                          saves a screenshot and ends it
#
# Without a display it says so and renders the scene into a picture instead.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh

XVFB_SECONDS="${ZIRU_XVFB_SECONDS:-5}"
XVFB_SHOT=build/flames-xvfb.png

# The demo's texture files, read from its working directory.
check_textures() {
    local missing=() f
    for f in Floor04.bmp ParticleFire.tga; do
        [ -f "assets/$f" ] || missing+=("assets/$f")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "run-demo.sh: texture files missing: ${missing[*]}; the scene would be drawn" \
            "without them. Make them with: cmake --build build --target make_assets &&" \
            "build/tools/make_assets assets" >&2
    fi
}

# On a virtual display nobody can answer the question box: answer it (No,
# the framed window), let the demo draw, take a screenshot, end it.
run_on_virtual_display() {
    local tool
    for tool in xdotool xwininfo import; do
        command -v "$tool" >/dev/null || { echo "run-demo.sh: $tool is missing" >&2; exit 1; }
    done
    (cd assets && exec ../build/app/flames) &
    local pid=$! box="" i
    for i in $(seq 100); do
        box=$(xwininfo -root -tree | awk '/"Video!"/ {print $1; exit}')
        [ -n "$box" ] && break
        sleep 0.1
    done
    if [ -z "$box" ]; then
        kill "$pid" 2>/dev/null || true
        echo "run-demo.sh: the demo's question box did not appear" >&2
        exit 1
    fi
    # Pressed as a keyboard would: the box acts on the press, the release
    # goes to whichever window has the focus then.
    xdotool windowfocus --sync "$box" key Escape 2>/dev/null
    sleep "$XVFB_SECONDS"
    import -window root "$XVFB_SHOT"
    xdotool key Escape 2>/dev/null
    wait "$pid"
    echo "The demo ran ${XVFB_SECONDS} s on a virtual display; its screen: $XVFB_SHOT"
}

if [ "${1:-}" = "--on-virtual-display" ]; then
    run_on_virtual_display
    exit 0
fi

ziru_install_deps
check_textures

if [ "${1:-}" = "--xvfb" ]; then
    ziru_build_quietly build run-demo.log flames
    command -v xvfb-run >/dev/null || { echo "run-demo.sh: xvfb-run is missing" >&2; exit 1; }
    # -noreset: the question box is the server's only client until the
    # window opens, and a bare server resets when its last client leaves.
    env -u SDL_VIDEODRIVER xvfb-run -a -s "-noreset -screen 0 1280x1024x24" \
        "$0" --on-virtual-display
    exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] ||
    [ "${SDL_VIDEODRIVER:-}" = offscreen ] || [ "${SDL_VIDEODRIVER:-}" = dummy ]; then
    ziru_build_quietly build run-demo.log flames snapshot
    echo "No display: the demo's window cannot be shown here." >&2
    (cd assets && ../build/tools/snapshot --frames 200 --out ../build/flames-snapshot.png \
        >/dev/null)
    echo "Rendered the scene without a display instead: build/flames-snapshot.png"
    echo "To watch it run on a virtual display: ./run-demo.sh --xvfb"
    exit 0
fi

ziru_build_quietly build run-demo.log flames
# Started by xvfb-run (its own authority file): nobody can answer the box.
case "${XAUTHORITY:-}" in
    */xvfb-run.*/*) run_on_virtual_display; exit 0 ;;
esac
cd assets
exec ../build/app/flames
