#pragma once
// The keyboard as INKEY$ and the BIOS keyboard services gave it.
//
// ReadKey never waits: "" for no key, one character, or two characters (code 0
// and the BIOS scan code) for an extended key. ShiftState is the BIOS shift
// state byte (interrupt 16h, function 02h); bit 3 is Alt.
//
// Terminals rarely report Alt on its own. When an Alt combination arrives as
// one sequence it is replayed the way DOS saw it: Alt goes down (the ReadKey
// call that finds it returns "" with Alt now held), the combined key is read
// by the next ReadKey with Alt still held, and Alt goes up on the ReadKey after
// that (which returns ""). F10 stands for a bare press and release of Alt: one
// ReadKey returns "" with Alt down, the next returns "" with Alt up. Where the terminal grants the kitty
// keyboard protocol, real Alt presses and releases come through instead.
//
// An empty poll flushes the screen to the terminal; after a few empty polls in
// a row the call waits a few milliseconds for input, so a polling loop does not
// spin a core.

#include <cstdint>
#include <string>

namespace platform {

inline constexpr std::uint8_t AltShiftBit = 0x08;

std::string ReadKey();
// The same poll for a loop that is busy with other work (a transfer, a save)
// and only looks for ESC between its steps: it never waits for input, and it
// gives every mouse report that has arrived to the mouse driver and returns
// the key behind them (ReadKey takes one report per call). What was typed
// during a step arrives at once, so an ESC with a key behind it is Esc here,
// not Alt and that key (KeyReader::Busy).
std::string ReadKeyWhileBusy();
std::uint8_t ShiftState();

// Drops every key typed before now, read or not: a prompt that warns of
// something is answered only by a key typed after it appeared.
void DropTypedAhead();

// What comes next in the input, without taking it (what has arrived is
// polled in first). A loop that reads both the keyboard and the mouse leaves
// a mouse report to the mouse driver's read, so that a press and its release
// reach it on two reads instead of being taken together by ReadKey.
enum class NextInput { Nothing, Key, Mouse };
NextInput PeekInput();

// Extended key helpers: the two-character key for a BIOS scan code.
std::string ExtendedKey(std::uint8_t scanCode);

// BIOS scan codes the programs name.
namespace scan {
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                              F8 = 66, F9 = 67, F10 = 68, F11 = 133, F12 = 134;
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
                              Down = 80, PgDn = 81, Insert = 82, Delete = 83, ShiftTab = 15;
}  // namespace scan

}  // namespace platform
