#!/bin/sh
# Fails when the executable needs a display or GL library: no libGL, libEGL,
# libGLX, libSDL2 or libX11 among the libraries it loads.
#   links_no_display.sh EXECUTABLE
set -u
LIBS=$(ldd "$1") || { echo "FAIL: ldd $1"; exit 1; }
echo "$LIBS"
if echo "$LIBS" | grep -E "lib(GL|EGL|GLX|GLU|OpenGL|SDL2|X11)[.-]"; then
    echo "FAIL: $1 needs a display or GL library"
    exit 1
fi
echo "PASS: no display or GL library"
