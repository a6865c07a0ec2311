// The null backend for the core's tests that run without a display: it is
// installed before the tests start.
#include "platform/null/null.h"

namespace {

const bool kInstalled = (ziru::platform::null::Install(), true);

}  // namespace
