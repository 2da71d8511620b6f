/*
 * Converts in both directions by finding the block in one table and adding the scaled offset to
 * the other table's base.
 */
#include "main/fcc_code.h"

namespace mz {

int FccToRadioChannel(int code) {
  if (code >= FccCodeBase[6]) return 0;
  int result = code;
  for (int k = 1; k <= 5; ++k) {
    if (FccCodeBase[k] <= code && code < FccCodeBase[k + 1]) {
      // Code 604 gives (604 - 601 + 1) / 2 + 601 = 603, and so does 605.
      result = (code - FccCodeBase[k] + 1) / 2 + FccIndexBase[k];
    }
  }
  return result;
}

int RadioChannelToFcc(int index) {
  int result = index;
  for (int i = 1; i <= 5; ++i) {
    if (FccIndexBase[i] <= index && index < FccIndexBase[i + 1]) {
      int d = 2 * (index - FccIndexBase[i]);
      // Without this, index 601 would give code 600.
      if (d == 0) d = 1;
      result = FccCodeBase[i] + d - 1;
    }
  }
  return result;
}

// The lower bound is needed because 0 and negative codes survive the round trip unchanged.
bool FccCodeIsValid(int code) { return code >= 1 && RadioChannelToFcc(FccToRadioChannel(code)) == code; }

}  // namespace mz
