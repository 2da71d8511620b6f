#pragma once
// FCC channel codes and the radio's channel indexes. The user sees FCC codes
// 1-830; the radio knows its 720 channels of 25 kHz by an index 1-720. Codes
// 1-600 are their own index; from 601 up the codes come in five blocks in
// which, after each block's first code, two consecutive codes share one
// index. The two tables below drive both directions; entry 6 only closes
// block 5.

#include "platform/one_based.h"

namespace mz {

// First code of each block (601 + 38 (k - 1)), then the end mark 831.
inline constexpr platform::Table<int, 6> FccCodeBase = [] {
  platform::Table<int, 6> t;
  for (int k = 1; k <= 5; ++k) t[k] = 601 + 38 * (k - 1);
  t[6] = 831;
  return t;
}();

// First radio channel index of each block (601 + 20 (k - 1)), then 721.
inline constexpr platform::Table<int, 6> FccIndexBase = [] {
  platform::Table<int, 6> t;
  for (int k = 1; k <= 5; ++k) t[k] = 601 + 20 * (k - 1);
  t[6] = 721;
  return t;
}();

// The radio channel index of an FCC code; 0 for 831 and above; codes below
// 601 (0 and negative ones included) come back unchanged.
int FccToRadioChannel(int code);

// The FCC code of a radio channel index; indexes below 601 and from 721 up
// come back unchanged.
int RadioChannelToFcc(int index);

// A code the editors accept: at least 1 and unchanged by the way there and
// back (1-602, 639, 677, 715, 753 and the even codes 604-830).
bool FccCodeIsValid(int code);

}  // namespace mz
