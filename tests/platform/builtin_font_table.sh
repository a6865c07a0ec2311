#!/bin/sh
# The built-in font's table is what its generator makes of the font file
# (skipped, exit code 77, where Debian's xfonts-base is not installed).
#   builtin_font_table.sh MAKE_BUILTIN_FONT SOURCE_DIR
set -u
FONT=/usr/share/fonts/X11/misc/6x13.pcf.gz
[ -f "$FONT" ] || { echo "SKIP: $FONT missing (xfonts-base)"; exit 77; }
MADE=$(mktemp)
trap 'rm -f "$MADE"' EXIT
"$1" "$FONT" >"$MADE" || { echo "FAIL: the generator refused $FONT"; exit 1; }
cmp -s "$MADE" "$2/platform/gdi/builtin_font.cpp" ||
    { echo "FAIL: platform/gdi/builtin_font.cpp is not what the generator makes"; exit 1; }
echo "PASS: the table is the generator's"
