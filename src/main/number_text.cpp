/*
 * Turns numbers into the program's text form and reads them back, without any shared state.
 */
#include "main/number_text.h"

namespace mz {

std::string NumberText(int value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string NumberTextTrimmed(int value) { return std::to_string(value); }

int TextValue(std::string_view text) {
  constexpr int Ceiling = 999999999;
  int sign = 1;
  bool signSeen = false;
  bool digitsSeen = false;
  int value = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (!digitsSeen && !signSeen && (c == '-' || c == '+')) {
      signSeen = true;
      sign = c == '-' ? -1 : 1;
      continue;
    }
    if (c < '0' || c > '9') break;
    digitsSeen = true;
    // Tests before multiplying, so the int can't overflow: 123456789 followed by 0 becomes
    // 999999999, and further digits leave it there.
    value = value > (Ceiling - (c - '0')) / 10 ? Ceiling : value * 10 + (c - '0');
  }
  return sign * value;
}

}  // namespace mz
