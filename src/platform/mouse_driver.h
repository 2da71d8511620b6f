#pragma once
// The mouse driver's services (interrupt 33h), fed from the terminal's mouse
// reports. Positions are the driver's pixels of a 640 x 200 screen, 8 x 8 a
// text cell. Functions: 0 reset (answers -1 in the first word and the button
// count in the second when a mouse is there), 1 show pointer, 2 hide pointer
// (the driver counts hides and shows), 3 read position and buttons (bit 0
// left, bit 1 right; horizontal in the third word, vertical in the fourth),
// 4 set position, 7 horizontal limits, 8 vertical limits. While the pointer is
// visible, and once the terminal has reported the mouse at all, the renderer
// shows it as an inverted cell without storing it in video memory.

#include <array>
#include <cstdint>

namespace platform {

using MouseRegisters = std::array<std::int16_t, 4>;

// Whether an interrupt vector for the driver is installed at all: false when
// the terminal takes no mouse mode or RADIO_NOMOUSE=1.
bool MouseVectorInstalled();
void MouseInterrupt(MouseRegisters& regs);

// For the renderer. The pointer is shown by the driver's count of hides and
// shows; it is drawn only once the terminal has reported the mouse.
bool MousePointerVisible();
bool MouseReported();
int MousePointerRow();  // 1-based cell
int MousePointerCol();

}  // namespace platform
