#!/bin/sh
# The demo without a display. With the offscreen driver asked for: the
# question box cannot be shown (its texts go to standard error, the answer
# is 0: full screen), scripted input ends it, and the exit code is 0.
# With nothing asked for (no-display): the window cannot be made, the demo
# and the window layer say so on standard error and the exit code is 1, at
# once.
# With a helper program on the PATH (helper-on-path: a fake zenity that
# answers "No" and leaves a mark): the box is still never shown, the helper
# never runs, the answer is 0 and the demo goes full screen (the offscreen
# screen is 1024 x 768, and so is the first frame's picture).
#   offscreen_demo.sh FLAMES close|escape|many-messages|platform-gl|no-display|helper-on-path
#                     [GL_RECORDER]
# GL_RECORDER, the preloadable GL call recorder, lets the many-messages case
# follow the view's rotation frame by frame, and the platform-gl case see
# every GL call of every frame.
set -u
FLAMES=$1
RECORDER=${3:-}
case $2 in
    close) EVENTS="30:close" ;;
    escape) EVENTS="30:key:0x1B" ;;
    # A left press and forty inputs queued in frame 10, then the close box
    # in frame 11, behind them: twenty one-pixel drags down, each followed
    # by a key (its press, its character and its release), one message
    # handled per frame.
    many-messages)
        EVENTS="10:down:L,100,100;"
        i=1
        while [ $i -le 20 ]; do
            EVENTS="${EVENTS}10:move:100,$((100 + i));"
            EVENTS="${EVENTS}10:key:0x41;"
            i=$((i + 1))
        done
        EVENTS="${EVENTS}11:close"
        ;;
    # A left drag in frames 20 to 22, a right drag in frames 30 to 32 and a
    # right click in frames 40 and 41 (the demo opens no menu), then the
    # close box in frame 60.
    platform-gl)
        EVENTS="20:down:L,300,300;21:move:340,320;22:up:L,340,320;30:down:R,300,300;"
        EVENTS="${EVENTS}31:move:300,340;32:up:R,300,340;40:down:R,200,200;41:up:R,200,200;"
        EVENTS="${EVENTS}60:close"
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
        # The demo's own word, in English, before the window layer's.
        grep -q '^flames: no display to show the demo on' "$ERR" ||
            { echo "FAIL: the demo does not say there is no display" >&2; exit 1; }
        echo "PASS $2"
        exit 0
        ;;
    helper-on-path)
        DIR=$(mktemp -d)
        trap 'rm -rf "$DIR"' EXIT
        printf '#!/bin/sh\ntouch "%s/ran"\necho No\nexit 1\n' "$DIR" >"$DIR/zenity"
        chmod +x "$DIR/zenity"
        for display in offscreen none; do
            if [ $display = offscreen ]; then
                env -u DISPLAY -u WAYLAND_DISPLAY PATH="$DIR:$PATH" SDL_VIDEODRIVER=offscreen \
                    ZIRU_TEST_EVENTS="3:close" ZIRU_FRAME_DUMP="1:$DIR/frame.ppm" "$FLAMES" \
                    2>"$DIR/err"
            else
                env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER PATH="$DIR:$PATH" "$FLAMES" \
                    2>"$DIR/err"
            fi
            cat "$DIR/err" >&2
            grep -qx 'Video!: Settare lo schermo intero?  ' "$DIR/err" ||
                { echo "FAIL ($display): the question is not on standard error" >&2; exit 1; }
            [ ! -e "$DIR/ran" ] || { echo "FAIL ($display): the helper program ran" >&2; exit 1; }
            if grep -qi 'gtk' "$DIR/err"; then echo "FAIL ($display): Gtk spoke" >&2; exit 1; fi
        done
        # Answer 0: full screen.
        head -c 16 "$DIR/frame.ppm" | grep -q '^1024 768$' ||
            { echo "FAIL: the first frame is $(sed -n 2p "$DIR/frame.ppm"), not 1024 768" >&2; exit 1; }
        echo "PASS $2"
        exit 0
        ;;
    *) echo "unknown case $2" >&2; exit 2 ;;
esac

ERR=$(mktemp)
CALLS=$(mktemp)
trap 'rm -f "$ERR" "$CALLS"' EXIT
if [ -n "$RECORDER" ] && { [ "$2" = many-messages ] || [ "$2" = platform-gl ]; }; then
    WANTED=glClear,glRotatef
    [ "$2" = platform-gl ] && WANTED=
    # The recorder is not built with the sanitizers: let it load first.
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ZIRU_TEST_EVENTS="$EVENTS" \
        ZIRU_GL_LOG="$CALLS" ZIRU_GL_LOG_CALLS=$WANTED LD_PRELOAD="$RECORDER" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$FLAMES" 2>"$ERR"
else
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ZIRU_TEST_EVENTS="$EVENTS" "$FLAMES" 2>"$ERR"
fi
RC=$?
cat "$ERR" >&2
[ $RC -eq 0 ] || { echo "FAIL: exit code $RC" >&2; exit 1; }
grep -qx 'Video!: Settare lo schermo intero?  ' "$ERR" || { echo "FAIL: no question" >&2; exit 1; }
grep -q 'windows are invisible' "$ERR" || { echo "FAIL: no offscreen notice" >&2; exit 1; }
if [ "$2" = many-messages ] && [ -n "$RECORDER" ]; then
    # Each frame starts with the loop's glClear(GL_COLOR_BUFFER_BIT); its
    # second rotation is the mouse transform's XROT, up by 1 for each drag
    # step. One message a frame: XROT climbs by at most 1 a frame, to 20,
    # and stays 4 frames on each step between (the drag, then the key's
    # three messages).
    awk '
        /^glClear\(16384\)$/ { frame++; rotation = 0; next }
        /^glRotatef\(/ {
            if (++rotation != 2) next
            s = $0; sub(/^glRotatef\(/, "", s); split(s, args, ",")
            x = args[1] + 0
            if (frame > 1 && (x < last || x > last + 1)) {
                printf "FAIL: XROT went from %s to %s in frame %d\n", last, x, frame; bad = 1
            }
            held[x]++; last = x; seen++
        }
        END {
            if (seen < 80) { printf "FAIL: only %d frames drawn\n", seen; bad = 1 }
            if (last != 20) { printf "FAIL: XROT ended at %s, not 20\n", last; bad = 1 }
            for (k = 1; k < 20; k++) if (held[k] != 4) {
                printf "FAIL: XROT %d held for %d frames, not 4\n", k, held[k]; bad = 1
            }
            exit bad
        }' "$CALLS" >&2 || exit 1
fi
if [ "$2" = platform-gl ] && [ -n "$RECORDER" ]; then
    # Each frame starts with the loop's glClear(GL_COLOR_BUFFER_BIT). The
    # frames before the input (frame 20) show what the demo calls itself
    # (and the offscreen swap's glFlush, the swap itself on that driver); no
    # later frame may call anything else, and none may read or copy the
    # picture.
    awk '
        /^glClear\(16384\)$/ { frame++ }
        { name = $0; sub(/\(.*/, "", name) }
        name ~ /^gl(CopyTex|ReadPixels|ReadBuffer|GenTextures|DeleteTextures)/ && frame >= 2 {
            printf "FAIL: frame %d calls %s\n", frame, $0; bad = 1
        }
        frame >= 2 && frame < 20 { own[name] = 1; next }
        frame >= 20 && !(name in own) {
            printf "FAIL: frame %d calls %s, which the demo does not\n", frame, $0; bad = 1
        }
        END {
            if (frame < 60) { printf "FAIL: only %d frames drawn\n", frame; bad = 1 }
            exit bad
        }' "$CALLS" >&2 || exit 1
fi
echo "PASS $2"
