#pragma once
// Between the input queue and the mouse driver: a mouse report moves the
// driver's pointer and buttons.

#include "platform/console.h"

namespace platform {

void ApplyMouseEvent(const MouseEvent& event);
void ResetMouseState();
void ResetKeyboardState();
void ResetScreenState();

}  // namespace platform
