// The platform layer's table of contents: include this one header to call
// the platform the way the library's code does. It declares; it installs
// nothing. The backend comes from the umbrella target ziru::platform (or
// an explicit sdl::Install or null::Install).
#pragma once

#include "platform/base/types.h"
#include "platform/core/core.h"
#include "platform/gdi/gdi.h"
#include "platform/gl/gl.h"
