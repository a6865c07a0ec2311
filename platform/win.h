/// @file
/// The platform layer's table of contents: include this one header to call
/// the platform the way the library's code does. Including it also installs
/// the SDL backend (platform/sdl/sdl.h).
#pragma once

#include "platform/base/types.h"
#include "platform/core/core.h"
#include "platform/gdi/gdi.h"
#include "platform/gl/gl.h"
#include "platform/sdl/sdl.h"
