#!/bin/sh
# Runs every command block of the project's pages, exactly as written, the
# way a newcomer would follow them: in a scratch copy of the source tree
# (the files git knows of, as a fresh clone has them), with a home folder of
# its own, in page order, README.md first.
#   docs_blocks.sh SOURCE_DIR WORK_DIR PAGE...
#
# What the pages' blocks are, by the HTML comment right before their fence:
#   ```sh                     a command block: run with sh -e, from the
#                             tree's top folder, each in a fresh shell
#   <!-- folder: ~/first -->  ... run from that folder instead
#   <!-- input: 60:close -->  ... with that scripted input (ZIRU_TEST_EVENTS),
#                             for a program that waits for a user
#   <!-- not run: REASON -->  ... not run; the reason is required
#   <!-- file: ~/first/x -->  the block is that file's text: written there
#   <!-- output -->           a text block whose every line the command
#                             block before it must print (stdout or stderr)
#   <!-- excerpt: PAGE FILE --> every line of the block is a line of the
#                             file PAGE gives as FILE
# Blocks of other languages without a marker are only read.
#
# The blocks run without a display, on SDL's offscreen driver, and programs
# that wait for a user are ended by the scripted input their block's marker
# gives: the only environment a reader would not have. Where ccache is installed,
# builds use it (CMAKE_<LANG>_COMPILER_LAUNCHER), so that the pages' several
# builds of the same sources compile them once.
set -u
SOURCE=$1
WORK=$2
shift 2
# Fields of the blocks' list; not a blank, so that empty fields stay fields.
SEP=$(printf '\037')

rm -rf "$WORK"
mkdir -p "$WORK/home" "$WORK/ziru" "$WORK/blocks" || exit 1
TREE=$WORK/ziru

# ===== The scratch copy ========================================================
(cd "$SOURCE" && git -c core.quotePath=off ls-files --cached --others --exclude-standard) \
    >"$WORK/files" || { echo "FAIL: not a git checkout: $SOURCE" >&2; exit 1; }
(cd "$SOURCE" && while IFS= read -r file; do
    [ -e "$file" ] && cp --parents -P "$file" "$TREE/"
done) <"$WORK/files"

# ===== The environment ==========================================================
export HOME="$WORK/home"
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY PKG_CONFIG_PATH CMAKE_PREFIX_PATH LD_LIBRARY_PATH
export SDL_VIDEODRIVER=offscreen
unset ZIRU_TEST_EVENTS
if command -v ccache >/dev/null 2>&1; then
    export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
fi

# ===== Reading a page ============================================================
# extract PAGE DIR: writes each block's text to DIR/NNN and prints one line
# per block: NNN, kind (run, skip, file, output, excerpt, read), the page's
# line, its folder, its scripted input and the marker's argument, separated
# by SEP.
extract() {
    awk -v dir="$2" -v tab="$SEP" '
        function reset() { kind = ""; arg = ""; folder = ""; input = "" }
        BEGIN { n = 0; inside = 0; reset() }
        inside {
            if ($0 ~ "^" indent "```[ \t]*$") { inside = 0; close(body); next }
            text = $0
            if (substr(text, 1, length(indent)) == indent) text = substr(text, length(indent) + 1)
            print text > body
            next
        }
        /^[ \t]*<!-- not run: *[^ \t].* -->[ \t]*$/ {
            kind = "skip"; arg = $0
            sub(/^[ \t]*<!-- not run: /, "", arg); sub(/ -->[ \t]*$/, "", arg)
            next
        }
        /^[ \t]*<!-- not run/ { print "000" tab "unexplained" tab NR tab "" tab "" tab ""; next }
        /^[ \t]*<!-- folder: .+ -->[ \t]*$/ {
            folder = $0; sub(/^[ \t]*<!-- folder: /, "", folder); sub(/ -->[ \t]*$/, "", folder)
            next
        }
        /^[ \t]*<!-- input: .+ -->[ \t]*$/ {
            input = $0; sub(/^[ \t]*<!-- input: /, "", input); sub(/ -->[ \t]*$/, "", input)
            next
        }
        /^[ \t]*<!-- file: .+ -->[ \t]*$/ {
            kind = "file"; arg = $0; sub(/^[ \t]*<!-- file: /, "", arg); sub(/ -->[ \t]*$/, "", arg)
            next
        }
        /^[ \t]*<!-- output -->[ \t]*$/ { kind = "output"; next }
        /^[ \t]*<!-- excerpt: .+ -->[ \t]*$/ {
            kind = "excerpt"; arg = $0
            sub(/^[ \t]*<!-- excerpt: /, "", arg); sub(/ -->[ \t]*$/, "", arg)
            next
        }
        /^[ \t]*```/ {
            indent = $0; sub(/```.*$/, "", indent)
            language = $0; sub(/^[ \t]*```/, "", language)
            n++
            id = sprintf("%03d", n)
            body = dir "/" id
            printf "" > body
            if (kind == "" && language == "sh") kind = "run"
            if (kind == "") kind = "read"
            print id tab kind tab NR tab folder tab input tab arg
            inside = 1
            reset()
            next
        }
        # A marker belongs to the block right after it.
        /[^ \t]/ { reset() }
    ' "$1"
}

# ===== Running it ===============================================================
# home PATH: PATH with a leading ~/ made the scratch home.
home() {
    case $1 in
        "~") echo "$HOME" ;;
        "~/"*) echo "$HOME/${1#\~/}" ;;
        /*) echo "$1" ;;
        *) echo "$TREE/$1" ;;
    esac
}

failures=0
ran=0
skipped=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for page in "$@"; do
    pagedir="$WORK/blocks/$(echo "$page" | tr '/' '_')"
    mkdir -p "$pagedir"
    extract "$TREE/$page" "$pagedir" >"$pagedir/manifest"
    last_log=""
    while IFS="$SEP" read -r id kind line folder input arg; do
        where="$page:$line"
        block="$pagedir/$id"
        case $kind in
            unexplained)
                fail "$where: a block not run must say why (<!-- not run: REASON -->)" ;;
            skip)
                skipped=$((skipped + 1))
                echo "not run  $where: $arg" ;;
            read) ;;
            file)
                target=$(home "$arg")
                mkdir -p "$(dirname "$target")" && cp "$block" "$target"
                echo "file     $where: $arg" ;;
            excerpt)
                # "PAGE ~/path": the file that page gives under that path.
                from_page=${arg%% *}
                from_file=${arg#* }
                whole=$(awk -v want="$from_file" '
                    /<!-- file: / { f = $0; sub(/^.*<!-- file: /, "", f); sub(/ -->.*$/, "", f); next }
                    /^[ \t]*```/ { if (inside) { inside = 0; f = "" } else if (f == want) inside = 1; next }
                    inside { print }
                ' "$TREE/$from_page")
                [ -n "$whole" ] || fail "$where: $from_page gives no $from_file"
                while IFS= read -r text; do
                    trimmed=$(echo "$text" | sed 's/^[ \t]*//')
                    [ -z "$trimmed" ] && continue
                    echo "$whole" | sed 's/^[ \t]*//' | grep -qxF -- "$trimmed" ||
                        fail "$where: not in $from_file of $from_page: $trimmed"
                done <"$block"
                echo "excerpt  $where: of $from_file" ;;
            output)
                if [ -z "$last_log" ]; then
                    fail "$where: an output block follows no command block"
                    continue
                fi
                while IFS= read -r text; do
                    [ -z "$text" ] && continue
                    grep -qxF -- "$text" "$last_log" ||
                        fail "$where: the block before does not print: $text"
                done <"$block"
                echo "output   $where" ;;
            run)
                dir=$TREE
                [ -n "$folder" ] && dir=$(home "$folder")
                log="$block.log"
                last_log=$log
                ran=$((ran + 1))
                start=$(date +%s)
                if [ ! -d "$dir" ]; then
                    fail "$where: its folder $folder does not exist"
                    continue
                fi
                if [ -n "$input" ]; then
                    (cd "$dir" && ZIRU_TEST_EVENTS="$input" timeout 1800 sh -e "$block") \
                        </dev/null >"$log" 2>&1
                else
                    (cd "$dir" && timeout 1800 sh -e "$block") </dev/null >"$log" 2>&1
                fi
                rc=$?
                echo "ran      $where ($(($(date +%s) - start)) s, exit $rc)"
                if [ $rc -ne 0 ]; then
                    fail "$where, in ${folder:-the source tree}:"
                    sed 's/^/    | /' "$block" >&2
                    echo "  its output ends:" >&2
                    tail -n 40 "$log" | sed 's/^/    /' >&2
                    # What follows builds on this block.
                    break 2
                fi ;;
        esac
    done <"$pagedir/manifest"
done

echo "$ran blocks run, $skipped not run (each with its reason), $failures failures"
[ $failures -eq 0 ] || exit 1
rm -rf "$WORK"
