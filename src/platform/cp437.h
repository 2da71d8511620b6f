#pragma once
// Code page 437, the PC's character set, to Unicode and back. The screen keeps
// the 8-bit characters; only the terminal sees UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The glyph the PC's video adapter shows for a character, control characters
// (the smileys, arrows and card suits) included; 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t character);
// The same as UTF-8.
std::string_view Cp437ToUtf8(std::uint8_t character);
std::string Cp437TextToUtf8(std::string_view text);
// A typed character back to code page 437: ASCII and the characters of
// 80h-FFh; none for what the code page doesn't have.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform
