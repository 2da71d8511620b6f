#pragma once
// Turns what a terminal sends into the keys, Alt presses and mouse reports
// of console.h: keys as ReadKey returns them (one character, or 0 and the
// BIOS scan code), Alt combinations as Alt down, the key, Alt up, F10 as a
// bare press and release of Alt.
//
// It understands xterm and its imitators (VTE, kitty, iTerm2, Windows
// Terminal), the VT220 and Linux console forms, rxvt, and tmux and screen;
// xterm's SGR (1006) and older X10 mouse reports; and the kitty keyboard
// protocol, which reports real Alt presses and releases. A sequence it doesn't
// know is dropped whole.
//
// The decoder is fed bytes and the passing of time, and never reads a clock:
// a lone ESC is the Esc key only once the owner says that the escape wait has
// passed without another byte.

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace platform {

// Who takes the decoded keys. A loop that waits for keys reads them as they
// come, so an ESC that arrives with a key in one read was sent with it: Alt
// and that key. A busy loop (a transfer, a save, a print-out) reads only
// between its steps, so one read holds whatever was typed meanwhile, and
// all it looks for is Esc: there an ESC that would be Alt with the key
// behind it is Esc, and the key is itself.
enum class KeyReader { Waiting, Busy };

class KeyDecoder {
 public:
  static constexpr std::chrono::milliseconds DefaultEscapeWait{50};

  explicit KeyDecoder(std::chrono::milliseconds escapeWait = DefaultEscapeWait) : escapeWait_(escapeWait) {}

  // One read of bytes from the terminal, in arrival order. A sequence that
  // the read cut goes on with the next read. A lone ESC that a read ends with
  // waits for the escape wait, but is not joined to a key that begins the
  // next read (only to "[" or "O", which go on with a sequence): a terminal
  // sends Alt and its key in one write, so that ESC was the Esc key.
  void Feed(std::string_view bytes, std::deque<InputEvent>& out, KeyReader reader = KeyReader::Waiting);
  // `idle` has passed since the last byte was fed. A sequence that could still
  // go on ends when idle reaches the escape wait: a lone ESC becomes Esc, ESC
  // and a letter that began a longer form becomes Alt and that letter, a cut
  // sequence is dropped.
  void TimePassed(std::chrono::milliseconds idle, std::deque<InputEvent>& out,
                  KeyReader reader = KeyReader::Waiting);

  // Bytes are held for a sequence that may go on.
  bool Pending() const { return !pending_.empty(); }
  std::chrono::milliseconds EscapeWait() const { return escapeWait_; }
  // The terminal answered the kitty keyboard protocol's query.
  bool KittyKeyboard() const { return kittyFlags_ >= 0; }
  int KittyFlags() const { return kittyFlags_; }

  struct Step;  // the parser's result for one sequence

 private:
  Step ParseOne(std::string_view in, bool final, KeyReader reader, std::deque<InputEvent>& out);
  Step ParseCsi(std::string_view in, std::size_t at, bool alt, bool final, std::deque<InputEvent>& out);
  Step ParseSs3(std::string_view in, std::size_t at, bool alt, bool final, std::deque<InputEvent>& out);
  Step ParseHighByte(std::string_view in, bool final, std::deque<InputEvent>& out);
  void Drain(bool final, KeyReader reader, std::deque<InputEvent>& out);

  void EmitChar(std::uint8_t ch, std::deque<InputEvent>& out);
  void EmitExtended(std::uint8_t scan, bool alt, std::deque<InputEvent>& out);
  void EmitAltChar(char ch, std::deque<InputEvent>& out);
  void EmitNamed(int key, int modifiers, std::deque<InputEvent>& out);
  void ReleaseLostAlt(int modifiers, std::deque<InputEvent>& out);
  void EmitMouse(int button, int col, int row, bool press, bool motion, std::deque<InputEvent>& out);
  void DecodeCsi(char prefix, std::string_view params, char final, bool alt, std::deque<InputEvent>& out);
  void DecodeKitty(std::string_view params, std::deque<InputEvent>& out);

  std::chrono::milliseconds escapeWait_;
  std::string pending_;
  bool altHeld_ = false;  // a real Alt press reported by the terminal
  bool left_ = false;
  bool right_ = false;
  int kittyFlags_ = -1;
};

}  // namespace platform
