#include "platform/console.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>

#include "platform/keyboard.h"
#include "platform/mouse_driver_state.h"
#include "platform/screen.h"

namespace platform {
namespace {

Console* active = nullptr;

// The console when none is installed (a unit test that installed none, or
// after a terminal session ended): no input, output goes nowhere. Unlike a
// HeadlessConsole it leaves the screen alone when it first comes into use,
// and its waits wait, on the extra descriptors, instead of returning at once.
class NullConsole final : public Console {
 public:
  void PollInput(std::deque<InputEvent>&) override {}
  void WaitForInput(std::chrono::milliseconds timeout, const std::vector<int>& extraFds) override {
    std::vector<pollfd> fds;
    for (int fd : extraFds) fds.push_back({fd, POLLIN, 0});
    ::poll(fds.data(), fds.size(), static_cast<int>(timeout.count()));
  }
  void Present() override {}
  void Bell() override {}
  bool MouseAvailable() const override { return false; }
};

// A wake descriptor, and how it looked when it last woke a key wait.
struct WakeLine {
  int fd = -1;
  bool woke = false;
  short revents = 0;
  int waiting = 0;  // bytes the kernel held for it then (FIONREAD), -1 unknown
};

struct WakeRegistry {
  std::vector<int> fds;  // in the order they were added
  std::vector<WakeLine> lines;
};

WakeRegistry& Registry() {
  static WakeRegistry registry;
  return registry;
}

std::vector<int>& Descriptors() { return Registry().fds; }

// What a line shows now, without waiting.
WakeLine LookAt(int fd) {
  WakeLine look{fd};
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 0) > 0) look.revents = p.revents;
  if (::ioctl(fd, FIONREAD, &look.waiting) != 0) look.waiting = -1;
  return look;
}

}  // namespace

Console& ActiveConsole() {
  static NullConsole none;
  return active != nullptr ? *active : none;
}

void SetActiveConsole(Console* console) { active = console; }

void FlushScreen() { ActiveConsole().Present(); }

void AddWakeDescriptor(int fd) {
  auto& fds = Descriptors();
  if (std::find(fds.begin(), fds.end(), fd) != fds.end()) return;
  fds.push_back(fd);
  Registry().lines.push_back(WakeLine{fd});
}

void RemoveWakeDescriptor(int fd) {
  std::erase(Descriptors(), fd);
  std::erase_if(Registry().lines, [fd](const WakeLine& line) { return line.fd == fd; });
}

const std::vector<int>& WakeDescriptors() { return Descriptors(); }

void LineWasRead(int fd) {
  for (WakeLine& line : Registry().lines) {
    if (line.fd == fd) line.woke = false;
  }
}

void WaitForKeyOrLine(std::chrono::milliseconds timeout) {
  auto& lines = Registry().lines;
  std::vector<int> watched;
  for (WakeLine& line : lines) {
    if (line.woke) {
      const WakeLine now = LookAt(line.fd);
      if (now.revents == line.revents && now.waiting == line.waiting) continue;
      line.woke = false;
    }
    watched.push_back(line.fd);
  }
  ActiveConsole().WaitForInput(timeout, watched);
  // A line that is ready now has woken this wait, or would have.
  for (WakeLine& line : lines) {
    if (line.woke || std::find(watched.begin(), watched.end(), line.fd) == watched.end()) continue;
    const WakeLine now = LookAt(line.fd);
    if (now.revents != 0) line = WakeLine{line.fd, true, now.revents, now.waiting};
  }
}

void ResetConsoleState() {
  ResetScreenState();
  ResetKeyboardState();
  ResetMouseState();
}

HeadlessConsole::HeadlessConsole(bool withMouse) : withMouse_(withMouse) {
  SetActiveConsole(this);
  ResetConsoleState();
}

HeadlessConsole::~HeadlessConsole() {
  if (active == this) active = nullptr;
}

void HeadlessConsole::PushKey(const std::string& key) { script_.push_back(KeyEvent{key}); }

void HeadlessConsole::PushText(const std::string& text) {
  for (char ch : text) PushKey(std::string(1, ch));
}

void HeadlessConsole::PushExtended(std::uint8_t scanCode) { PushKey(ExtendedKey(scanCode)); }

void HeadlessConsole::PushAlt(bool down) { script_.push_back(AltEvent{down}); }

void HeadlessConsole::PushAltKey(char letterOrDigit) {
  static constexpr std::string_view Characters = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM-=";
  static constexpr std::uint8_t ScanCodes[] = {120, 121, 122, 123, 124, 125, 126, 127, 128, 129,
                                               16,  17,  18,  19,  20,  21,  22,  23,  24,  25,
                                               30,  31,  32,  33,  34,  35,  36,  37,  38,  44,
                                               45,  46,  47,  48,  49,  50,  130, 131};
  char upper = letterOrDigit;
  if (upper >= 'a' && upper <= 'z') upper = static_cast<char>(upper - 'a' + 'A');
  const auto at = Characters.find(upper);
  PushAlt(true);
  if (at != std::string_view::npos) PushExtended(ScanCodes[at]);
  PushAlt(false);
}

void HeadlessConsole::PushAltTap() {
  PushAlt(true);
  PushAlt(false);
}

void HeadlessConsole::PushMouse(int row, int col, bool left, bool right) {
  script_.push_back(MouseEvent{row, col, left, right});
}

void HeadlessConsole::PushClick(int row, int col) {
  PushMouse(row, col, true);
  PushMouse(row, col, false);
}

void HeadlessConsole::TypeAhead(const std::string& text) {
  for (char ch : text) typedAhead_.push_back(KeyEvent{std::string(1, ch)});
}

void HeadlessConsole::PollInput(std::deque<InputEvent>& events) {
  if (!typedAhead_.empty()) {
    events.push_back(std::move(typedAhead_.front()));
    typedAhead_.pop_front();
    return;
  }
  // Scripted input arrives one event per poll, the way keys typed by a person
  // arrive between the program's polls.
  if (!script_.empty()) {
    events.push_back(std::move(script_.front()));
    script_.pop_front();
  }
}

void HeadlessConsole::WaitForInput(std::chrono::milliseconds, const std::vector<int>&) {
  if (script_.empty() && typedAhead_.empty() && --patience_ < 0) throw ScriptExhausted{};
}

}  // namespace platform
