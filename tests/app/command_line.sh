#!/bin/sh
# The demo's command line, without a display and without a video driver
# named, so that any attempt to open a window would show on standard error
# ("ziru: no display ...") instead of the answer:
#   command_line.sh FLAMES VERSION
# Each case: the arguments, the exit code, the first line expected on
# standard output and on standard error ("" for none: the stream is empty).
set -u
FLAMES=$1
VERSION=$2
OUT=$(mktemp)
ERR=$(mktemp)
trap 'rm -f "$OUT" "$ERR"' EXIT
USAGE='Usage: flames [--help | --version]'
failures=0

# check EXIT STDOUT_FIRST_LINE STDERR_FIRST_LINE ARG...
check() {
    want_rc=$1 want_out=$2 want_err=$3
    shift 3
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$FLAMES" "$@" >"$OUT" 2>"$ERR"
    rc=$?
    got_out=$(head -n 1 "$OUT")
    got_err=$(head -n 1 "$ERR")
    if [ $rc -ne "$want_rc" ] || [ "$got_out" != "$want_out" ] || [ "$got_err" != "$want_err" ]; then
        echo "FAIL: flames $*: exit $rc (expected $want_rc)" >&2
        echo "  stdout: $(cat "$OUT")" >&2
        echo "  stderr: $(cat "$ERR")" >&2
        failures=$((failures + 1))
    fi
}

check 0 "$USAGE" "" --help
check 0 "flames (ziru) $VERSION" "" --version
# The first argument that decides, decides.
check 0 "flames (ziru) $VERSION" "" --version --bogus
check 2 "" "flames: unknown option '--bogus'" --bogus --help
check 2 "" "flames: unknown option '-h'" -h
check 2 "" "flames: unexpected argument 'extra'" extra
check 2 "" "flames: unexpected argument ''" ""

# Help lists the options, and a refusal ends with the usage line.
check 0 "$USAGE" "" --help
grep -q '^  --version  print the version and exit$' "$OUT" ||
    { echo "FAIL: --help does not list --version" >&2; failures=$((failures + 1)); }
check 2 "" "flames: unknown option '--bogus'" --bogus
[ "$(tail -n 1 "$ERR")" = "$USAGE" ] ||
    { echo "FAIL: a refused option is not followed by the usage line" >&2; failures=$((failures + 1)); }

[ $failures -eq 0 ] || exit 1
echo "PASS: the command line"
