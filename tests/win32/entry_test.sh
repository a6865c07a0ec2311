#!/bin/sh
# The entry of ziru::win32 runs WinMain with the module's handle, no
# previous instance, SW_SHOWDEFAULT and the arguments after the program's
# name as one line; WinMain's result is the process's exit code.
#   entry_test.sh PROBE
set -u
OUT=$("$1" one "two words" 'say "hi"')
RC=$?
EXPECTED='instance module
previous null
show default
line [one "two words" "say \"hi\""]'
[ "$OUT" = "$EXPECTED" ] || { printf 'FAIL: got\n%s\nexpected\n%s\n' "$OUT" "$EXPECTED"; exit 1; }
# The line is 28 characters long.
[ $RC -eq 28 ] || { echo "FAIL: exit code $RC, expected 28"; exit 1; }
OUT=$("$1")
RC=$?
[ $RC -eq 0 ] || { echo "FAIL: exit code $RC without arguments, expected 0"; exit 1; }
echo "$OUT" | grep -qx 'line \[\]' || { echo "FAIL: without arguments: $OUT"; exit 1; }
