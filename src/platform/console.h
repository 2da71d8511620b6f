#pragma once
// The console behind the screen, keyboard, mouse and speaker: the real
// terminal, or a headless one for tests. Exactly one is active at a time; the
// screen, keyboard, mouse and speaker modules go through it.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// What a console hands to the keyboard and mouse modules, in arrival order.
struct KeyEvent {
  std::string key;  // as ReadKey returns it
};
struct AltEvent {
  bool down = false;
};
struct MouseEvent {
  int row = 1;  // 1-based cell
  int col = 1;
  bool left = false;
  bool right = false;
};
using InputEvent = std::variant<KeyEvent, AltEvent, MouseEvent>;

class Console {
 public:
  virtual ~Console() = default;
  // Moves whatever input has arrived into events, without waiting.
  virtual void PollInput(std::deque<InputEvent>& events) = 0;
  // The same for a loop that is busy with other work and looks only for Esc
  // between its steps (KeyReader::Busy): an ESC before a key is Esc there.
  virtual void PollInputWhileBusy(std::deque<InputEvent>& events) { PollInput(events); }
  // Waits up to timeout for input on the terminal or on any of the extra file
  // descriptors (an open serial port), after presenting the screen.
  virtual void WaitForInput(std::chrono::milliseconds timeout, const std::vector<int>& extraFds) = 0;
  // Sends what changed on the screen since the last frame.
  virtual void Present() = 0;
  virtual void Bell() = 0;
  virtual bool MouseAvailable() const = 0;
  // Takes whatever input has arrived by now into events and drops it with
  // what events held: for a prompt that only a key typed after it appeared
  // may answer.
  virtual void DropArrivedInput(std::deque<InputEvent>& events) {
    PollInput(events);
    events.clear();
  }
};

// The active console; a headless one is made on first use when none was set.
Console& ActiveConsole();
void SetActiveConsole(Console* console);  // nullptr returns to the default

// Flushes the screen to the console now (only what changed is sent). The
// keyboard, serial, file and printer modules call it before they wait or
// block (a serial read or open, a disk operation, a printer write or print
// command), so that what video memory holds - a wait box - is on the
// terminal meanwhile; a long loop that never waits calls it itself.
void FlushScreen();

// File descriptors that an idle wait should also wake for (open serial ports).
void AddWakeDescriptor(int fd);
void RemoveWakeDescriptor(int fd);
const std::vector<int>& WakeDescriptors();

// The wait of a loop that waits for keys (ReadKey's idle wait, the dialog
// loop's): the active console's WaitForInput, woken also by the lines of the
// wake descriptors. A line that is ready (bytes nobody has read yet, a
// hang-up) wakes one such wait; while it stays as it was then, the waits
// after it leave it out and sleep until a key, a signal or their time, so
// that a late answer on an open port doesn't make every key wait return at
// once. More bytes arriving, or a read from the line (LineWasRead), make it
// wake a wait again.
void WaitForKeyOrLine(std::chrono::milliseconds timeout);
// Bytes were taken from fd: what it shows next is news for the key waits.
void LineWasRead(int fd);

// The input queue shared by the keyboard and mouse modules.
std::deque<InputEvent>& PendingInput();

// Headless console for tests: scripted keys, Alt, and mouse; the screen is
// read back through screen.h; bells are counted. Installing one resets the
// screen, the keyboard state and the mouse driver; it removes itself when it
// goes out of scope. When a program keeps polling an empty script for too
// long, ReadKey throws ScriptExhausted so a test ends instead of hanging.
struct ScriptExhausted : std::exception {
  const char* what() const noexcept override { return "headless console: key script exhausted"; }
};

class HeadlessConsole final : public Console {
 public:
  explicit HeadlessConsole(bool withMouse = true);
  ~HeadlessConsole() override;
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  void PushKey(const std::string& key);        // a ReadKey result: "a", "\r", ExtendedKey(...)
  void PushText(const std::string& text);      // one key per character
  void PushExtended(std::uint8_t scanCode);
  void PushAltKey(char letterOrDigit);          // Alt down, the Alt key, Alt up
  void PushAltTap();                            // bare Alt press and release
  void PushAlt(bool down);
  void PushMouse(int row, int col, bool left, bool right = false);
  void PushClick(int row, int col);             // left press then release there
  // Keys typed ahead: already arrived before the program looks, read before
  // the scripted keys, and dropped by DropArrivedInput while unread. Scripted
  // keys are typed as the program asks for them, never ahead.
  void TypeAhead(const std::string& text);

  int bells() const { return bells_; }
  int presents() const { return presents_; }
  // Called at every Present, with the screen as it is being presented: what
  // a terminal would show from then on (while the program blocks, say).
  void OnPresent(std::function<void()> hook) { onPresent_ = std::move(hook); }
  // Empty polls allowed in a row with nothing scripted before ScriptExhausted.
  void SetPatience(int emptyPolls) { patience_ = emptyPolls; }
  int patience() const { return patience_; }

  void PollInput(std::deque<InputEvent>& events) override;
  void WaitForInput(std::chrono::milliseconds timeout, const std::vector<int>& extraFds) override;
  void Present() override {
    ++presents_;
    if (onPresent_) onPresent_();
  }
  void Bell() override { ++bells_; }
  bool MouseAvailable() const override { return withMouse_; }
  void DropArrivedInput(std::deque<InputEvent>& events) override {
    typedAhead_.clear();
    events.clear();
  }

 private:
  std::deque<InputEvent> typedAhead_;
  std::deque<InputEvent> script_;
  bool withMouse_;
  int bells_ = 0;
  int presents_ = 0;
  int patience_ = 20000;
  std::function<void()> onPresent_;
};

// Resets screen, keyboard and mouse state to power-on (used by consoles when
// they are installed).
void ResetConsoleState();

}  // namespace platform
