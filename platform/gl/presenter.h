// The GL part as the core's presenter (platform/core/presenter.h): it keeps
// the picture a GL window last presented while a menu loop holds up the
// program, draws the menus over it, and moves contexts off a native window
// before it goes. Installed with a backend that makes GL contexts.
#pragma once

#include "platform/core/presenter.h"

namespace ziru::platform::gl {

const presenter::Presenter& Presenter();

}  // namespace ziru::platform::gl
