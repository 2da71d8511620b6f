#include "tune/adjust_memory.h"

#include "tune/adjust_protocol.h"

namespace tune {
namespace {

constexpr int ReadAttempts = 3;
// Readings of the three blocks made at most, until two in a row agree.
constexpr int ReadPasses = 3;
constexpr std::size_t BlockDigitCount = 32;

using BlockTable = platform::Table<std::string, 3>;

// Reads the three blocks once, each asked for again a few times when it
// doesn't come back whole; clean stays true only when every block came back
// whole at the first asking.
std::optional<BlockTable> ReadBlocks(AdjustLink& link, bool& clean) {
  BlockTable blocks;
  for (int band = 1; band <= 3; ++band) {
    std::optional<std::string> digits;
    for (int attempt = 0; attempt < ReadAttempts && !digits; ++attempt) {
      digits = BlockDigits(link.SendCommand("14", BlockAddress(band)));
      if (!digits) clean = false;
    }
    if (!digits) return std::nullopt;
    blocks[band] = *digits;
  }
  return blocks;
}

}  // namespace

std::string BlockAddress(int band) { return "00" + std::to_string(band - 1) + "0"; }

int HexToInt(std::string_view text) {
  int value = 0;
  for (char ch : text) {
    int digit = 0;
    if (ch >= '0' && ch <= '9') digit = ch - '0';
    if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
    value = value * 16 + digit;
  }
  return value;
}

std::optional<std::string> BlockDigits(std::string_view answer) {
  // Three characters of frame before the data, the data, and the CR that
  // ended the line.
  if (answer.size() < 3 + BlockDigitCount + 1 || answer.back() != CR) return std::nullopt;
  const std::string_view digits = answer.substr(3, BlockDigitCount);
  if (!IsHexDigits(digits)) return std::nullopt;
  return std::string(digits);
}

void TakeBandLevels(BandLevels& levels, int band, std::string_view digits) {
  // Byte k is at digits 2k + 1 and 2k + 2 (from 1).
  auto byte = [&](int k) { return HexToInt(digits.substr(static_cast<std::size_t>(2 * k), 2)); };
  levels.MIC[band] = byte(3);
  levels.B4[band] = byte(4);
  levels.LIM[band] = byte(5);
  levels.BAL[band] = byte(6);
  levels.TONE[band] = byte(9);
  levels.TXPWR[band] = byte(10);
}

bool ReadAdjustData(AdjustLink& link, BandLevels& levels) {
  bool clean = true;
  std::optional<BlockTable> blocks = ReadBlocks(link, clean);
  // An answer carries no address: after one that was missing or broken, a
  // late answer may have passed for the next block's. The blocks then count
  // only when a reading on a quiet line gives the same again.
  for (int pass = 2; blocks && !clean; ++pass) {
    if (pass > ReadPasses) return false;
    link.SettleLine();
    bool unused = true;
    std::optional<BlockTable> again = ReadBlocks(link, unused);
    clean = again && *blocks == *again;
    blocks = std::move(again);
  }
  if (!blocks) return false;
  BandLevels read = levels;
  for (int band = 1; band <= 3; ++band) TakeBandLevels(read, band, (*blocks)[band]);
  levels = read;
  return true;
}

}  // namespace tune
