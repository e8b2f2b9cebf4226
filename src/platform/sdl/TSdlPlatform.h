// The SDL2 backend: one window showing the board, keyboard by scancode, mouse buttons, the first
// game controller or joystick, message boxes, a millisecond clock and the 10 ms input sampler.
#pragma once

#include <memory>

#include "platform/IPlatform.h"

namespace zan {

// Creates the SDL backend; raises EPlatformError when SDL's video cannot start.
std::unique_ptr<IPlatform> CreateSdlPlatform();

}  // namespace zan
