/// @file
/// The platform layer's table of contents: include this one header to call
/// the platform the way the library's code does. It declares; it installs
/// nothing. The backend comes with the library (the umbrella target
/// ziru::platform in the build tree), or from an explicit sdl::Install().
#pragma once

#include "platform/base/types.h"
#include "platform/core/core.h"
#include "platform/gdi/gdi.h"
#include "platform/gl/gl.h"
