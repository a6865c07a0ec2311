#!/bin/sh
# Runs inside xvfb-run (see xvfb_gtest.sh): starts openbox when asked, then
# the test binary's cases named by the filter, none of them skipped.
#   xvfb_gtest_session.sh BINARY FILTER bare|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
if [ "$3" = openbox ]; then
    start_openbox || { echo "FAIL: openbox did not start"; exit 1; }
fi
OUT=$("$1" --gtest_filter="$2" 2>&1)
RC=$?
echo "$OUT"
[ $RC -eq 0 ] || exit 1
if echo "$OUT" | grep -q "SKIPPED"; then
    echo "FAIL: a case was skipped on the X display"
    exit 1
fi
exit 0
