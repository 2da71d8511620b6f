/*
 * Pads, cuts and trims text on the blank character alone, so a tab counts as content.
 */
#include "main/fixed_text.h"

namespace mz {

// With width 3, "ABCDE" becomes "ABC" and "A" becomes "A" plus two blanks; a width of 0 or less
// gives the empty text.
std::string PadCut(std::string_view text, int width) {
  if (width <= 0) return {};
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::string TrimRight(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string TrimLeft(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string TrimBlanks(std::string_view text) { return TrimLeft(TrimRight(text)); }

}  // namespace mz
