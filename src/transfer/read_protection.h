#pragma once
// The radio's read protection. Its area is the last 32 bytes of the memory
// image, 07C0h-07DFh: the password (8 characters from 07C0h, padded with
// blanks), the protection flag at 07C8h (AAh on, FFh or anything else off)
// and the user message (23 characters from 07C9h, padded with blanks). The
// program writes it byte by byte, each byte after an acknowledged CAN, and
// reads it byte by byte. The radio does not check the password itself: Read
// asks for it and compares it with the one it read.

#include <string>
#include <string_view>

namespace mz {

inline constexpr const char* ProtectionFlagAddress = "07C8";
inline constexpr const char* ProtectionOn = "AA";

// Address texts of password byte n (0-7) and message byte n (0-22).
std::string PasswordByteAddress(int n);
std::string MessageByteAddress(int n);

// The questions Program asks before it writes the image: the first when the
// radio is protected, the second when it is not. YES to the first asks the
// second; YES to the second writes a new password and message, NO (or Esc)
// to it erases the protection area.
void AskUpdatePasswordProtection();
void AskPasswordProtection();

// Asks for a password and a message and writes flag, password and message
// into the radio; tells the user why not when it can't.
void WriteRadioPassword();
// Writes FFh over the whole area, which switches protection off.
void EraseRadioPassword();

// Runs before a Read: reads the area and, when protection is on, lets the
// Read go on only after the right password, with three attempts; the third
// wrong one sets PasswordLockout. Returns 0 when the Read may go on, 1 when
// it is refused. helpMode 0 lets the Help button show its help.
int RadioPasswordClearance(int& helpMode);

// The byte read of the protection area: two hexadecimal digits, or "" when
// no valid answer came.
std::string ReadProtectionByte(std::string_view address);

}  // namespace mz
