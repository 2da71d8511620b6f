#pragma once
// The radio's adjustment memory: three blocks of 16 bytes, one per band, at
// 0000h, 0010h and 0020h, and the bytes of them that the adjustment items use.

#include <optional>
#include <string>
#include <string_view>

#include "platform/one_based.h"

namespace tune {

class AdjustLink;

using BandTable = platform::Table<int, 3>;

// By band 1-3: byte 3 MIC, 4 B4, 5 LIM, 6 BAL, 9 TONE, 10 TXPWR.
struct BandLevels {
  BandTable MIC;
  BandTable B4;
  BandTable LIM;
  BandTable BAL;
  BandTable TONE;
  BandTable TXPWR;
};

// "0000", "0010", "0020".
std::string BlockAddress(int band);

// Hexadecimal text to its value, most significant digit first; a character
// other than 0-9 and A-F counts 0.
int HexToInt(std::string_view text);

// The 32 digits of block data in an answer to "14" (characters 4 to 35), or
// nothing when the answer is not a complete, well-formed block: a time-out, a
// refusal, a short line or one with other characters.
std::optional<std::string> BlockDigits(std::string_view answer);

// Takes the items' bytes of one band from its 32 block digits.
void TakeBandLevels(BandLevels& levels, int band, std::string_view digits);

// Reads the three blocks into levels. A block that doesn't come back whole is
// asked for again a few times, and the blocks then count only when a second
// reading gives the same. When one still fails, or the readings don't agree,
// levels are left as they were and the result is false, so no value that the
// radio didn't give for that band is ever shown or stored.
bool ReadAdjustData(AdjustLink& link, BandLevels& levels);

}  // namespace tune
