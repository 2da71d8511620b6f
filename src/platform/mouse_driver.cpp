/*
 * Keeps one pointer state in pixels, fed by terminal reports and read through register calls.
 * ApplyMouseEvent turns a report's cell into pixels, and function 3 of MouseInterrupt takes such a
 * report from the input queue shared with the keyboard before it answers. The getters at the end
 * turn pixels back into cells for drawing. The pointer counts as visible only after a reset call
 * and once shows have balanced the hides.
 */
#include "platform/mouse_driver.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/mouse_driver_state.h"
#include "platform/screen.h"

namespace platform {
namespace {

constexpr int CellPixels = 8;

struct DriverState {
  bool reset = false;
  // The terminal has reported the mouse. Until then the position is no
  // place the user's mouse has been, and no pointer is drawn.
  bool reported = false;
  int hideCount = 1;  // the pointer starts hidden until the first show
  int x = 0;          // pixels
  int y = 0;
  int buttons = 0;
  // The limits are the left and top edges of the last cell: 79 * 8 = 632 and 24 * 8 = 192.
  int minX = 0, maxX = (ScreenCols - 1) * CellPixels;
  int minY = 0, maxY = (ScreenRows - 1) * CellPixels;
};

DriverState& State() {
  static DriverState state;
  return state;
}

// std::clamp needs min <= max; functions 7 and 8 keep that by sorting their two limits.
void Clamp(DriverState& s) {
  s.x = std::clamp(s.x, s.minX, s.maxX);
  s.y = std::clamp(s.y, s.minY, s.maxY);
}

bool MouseDisabledByUser() {
  const char* off = std::getenv("RADIO_NOMOUSE");
  return off != nullptr && std::strcmp(off, "1") == 0;
}

}  // namespace

void ResetMouseState() { State() = DriverState{}; }

void ApplyMouseEvent(const MouseEvent& event) {
  DriverState& s = State();
  s.reported = true;
  // Cells count from 1: column 10 becomes pixel 72, and MousePointerCol gives 72 / 8 + 1 = 10
  // again.
  s.x = (event.col - 1) * CellPixels;
  s.y = (event.row - 1) * CellPixels;
  Clamp(s);
  s.buttons = (event.left ? 1 : 0) | (event.right ? 2 : 0);
  if (s.hideCount <= 0) MarkScreenChanged();
}

bool MouseVectorInstalled() { return !MouseDisabledByUser() && ActiveConsole().MouseAvailable(); }

void MouseInterrupt(MouseRegisters& regs) {
  DriverState& s = State();
  if (!MouseVectorInstalled()) return;
  switch (regs[0]) {
    case 0: {  // reset
      // s is a reference, so what must survive the reset is copied out before the state is
      // overwritten.
      const int x = s.x, y = s.y;
      const bool reported = s.reported;
      s = DriverState{};
      s.reset = true;
      s.reported = reported;
      s.x = std::min(x, s.maxX);
      s.y = std::min(y, s.maxY);
      regs = {-1, 3, 0, 0};
      MarkScreenChanged();
      break;
    }
    case 1:  // show
      // Surplus shows are not saved up: the count stops at 0, so a single hide takes effect, while
      // two hides need two shows.
      if (s.hideCount > 0) --s.hideCount;
      if (s.hideCount == 0) MarkScreenChanged();
      break;
    case 2:  // hide
      if (s.hideCount == 0) MarkScreenChanged();
      ++s.hideCount;
      break;
    case 3: {  // position and buttons
      auto& pending = PendingInput();
      if (pending.empty()) ActiveConsole().PollInput(pending);
      // One report per read, so that a press and its release are both seen.
      if (!pending.empty()) {
        // A key at the front stays queued for the keyboard's read, and the registers repeat the
        // last known state.
        if (auto* m = std::get_if<MouseEvent>(&pending.front())) {
          // m points into the queue's front element, so it is applied before the pop.
          ApplyMouseEvent(*m);
          pending.pop_front();
        }
      }
      regs[1] = static_cast<std::int16_t>(s.buttons);
      regs[2] = static_cast<std::int16_t>(s.x);
      regs[3] = static_cast<std::int16_t>(s.y);
      break;
    }
    case 4:  // set position
      s.x = regs[2];
      s.y = regs[3];
      Clamp(s);
      break;
    case 7:
      // The limits may come in either order: 400 and 100 give 100 to 400.
      s.minX = std::min(regs[2], regs[3]);
      s.maxX = std::max(regs[2], regs[3]);
      Clamp(s);
      break;
    case 8:
      s.minY = std::min(regs[2], regs[3]);
      s.maxY = std::max(regs[2], regs[3]);
      Clamp(s);
      break;
    default:
      break;
  }
}

bool MousePointerVisible() { return MouseVectorInstalled() && State().reset && State().hideCount == 0; }
bool MouseReported() { return State().reported; }
int MousePointerRow() { return State().y / CellPixels + 1; }
int MousePointerCol() { return State().x / CellPixels + 1; }

}  // namespace platform
