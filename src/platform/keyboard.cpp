#include "platform/keyboard.h"

#include <chrono>

#include "platform/console.h"
#include "platform/mouse_driver_state.h"

namespace platform {
namespace {

// Polls that find nothing before a poll starts to wait on the terminal.
constexpr int BusyPollsBeforeWait = 3;
constexpr std::chrono::milliseconds IdleWait{10};

struct KeyboardState {
  std::deque<InputEvent> pending;
  bool altDown = false;
  int emptyPolls = 0;
};

KeyboardState& State() {
  static KeyboardState state;
  return state;
}

}  // namespace

std::deque<InputEvent>& PendingInput() { return State().pending; }

void ResetKeyboardState() { State() = KeyboardState{}; }

std::string ReadKey() {
  KeyboardState& s = State();
  ActiveConsole().PollInput(s.pending);
  while (!s.pending.empty()) {
    InputEvent event = std::move(s.pending.front());
    s.pending.pop_front();
    if (auto* key = std::get_if<KeyEvent>(&event)) {
      s.emptyPolls = 0;
      return key->key;
    }
    if (auto* alt = std::get_if<AltEvent>(&event)) {
      const bool wasDown = s.altDown;
      s.altDown = alt->down;
      // A press is seen on its own before anything that follows it; a release
      // lets the next event through in the same poll.
      if (alt->down && !wasDown) {
        s.emptyPolls = 0;
        return "";
      }
      continue;
    }
    ApplyMouseEvent(std::get<MouseEvent>(event));
    s.emptyPolls = 0;
    return "";
  }
  FlushScreen();
  if (++s.emptyPolls > BusyPollsBeforeWait) {
    ActiveConsole().WaitForInput(IdleWait, WakeDescriptors());
  }
  return "";
}

std::uint8_t ShiftState() { return State().altDown ? AltShiftBit : 0; }

std::string ExtendedKey(std::uint8_t scanCode) {
  std::string key(2, '\0');
  key[1] = static_cast<char>(scanCode);
  return key;
}

}  // namespace platform
