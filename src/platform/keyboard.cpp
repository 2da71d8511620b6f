#include "platform/keyboard.h"

#include <chrono>

#include "platform/console.h"
#include "platform/mouse_driver_state.h"

namespace platform {
namespace {

// Polls that find nothing before a poll starts to wait on the terminal.
constexpr int BusyPollsBeforeWait = 3;
// The wait wakes at once for a key, a mouse report, a signal or the serial
// line, so its length only bounds how often an idle program looks around.
constexpr std::chrono::milliseconds IdleWait{50};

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

namespace {

// A loop that waits for keys (mayWait) takes one event per poll, so that the
// mouse driver's reads between its polls see every press and release. A
// busy loop only looks for a key between its steps and doesn't read the
// mouse: it applies every mouse report that has arrived to the driver and
// takes the key behind them, so that a key typed after a second of mouse
// motion (a report for every move) is found in one look, not one report a
// step later.
std::string NextKey(bool mayWait) {
  KeyboardState& s = State();
  for (;;) {
    const std::size_t before = s.pending.size();
    if (mayWait) {
      ActiveConsole().PollInput(s.pending);
    } else {
      ActiveConsole().PollInputWhileBusy(s.pending);
    }
    const bool arrived = s.pending.size() > before;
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
        // A press or a release is seen on its own, in a poll of its own, before
        // anything that follows it: the menu bar watches the shift state
        // between polls and must see both.
        if (alt->down != wasDown) {
          s.emptyPolls = 0;
          return "";
        }
        continue;
      }
      ApplyMouseEvent(std::get<MouseEvent>(event));
      s.emptyPolls = 0;
      if (mayWait) return "";
    }
    if (mayWait || !arrived) break;
  }
  FlushScreen();
  if (mayWait && ++s.emptyPolls > BusyPollsBeforeWait) {
    WaitForKeyOrLine(IdleWait);
  }
  return "";
}

}  // namespace

std::string ReadKey() { return NextKey(true); }

std::string ReadKeyWhileBusy() { return NextKey(false); }

NextInput PeekInput() {
  auto& pending = State().pending;
  if (pending.empty()) ActiveConsole().PollInput(pending);
  if (pending.empty()) return NextInput::Nothing;
  return std::holds_alternative<MouseEvent>(pending.front()) ? NextInput::Mouse : NextInput::Key;
}

void DropTypedAhead() { ActiveConsole().DropArrivedInput(State().pending); }

std::uint8_t ShiftState() { return State().altDown ? AltShiftBit : 0; }

std::string ExtendedKey(std::uint8_t scanCode) {
  std::string key(2, '\0');
  key[1] = static_cast<char>(scanCode);
  return key;
}

}  // namespace platform
