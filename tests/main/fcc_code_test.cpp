/*
 * Checks the mapping between FCC codes and radio channel indexes in both directions, first by
 * chosen pairs and then by sweeps. Up to 602 a code equals its index; above that the codes thin
 * out, so that 720 indexes reach up to code 830. The sweeps tie both functions to the validity
 * check.
 */
#include <gtest/gtest.h>

#include <utility>

#include "main/fcc_code.h"

namespace mz {
namespace {

struct FccCase {
  int code;
  int index;
};

TEST(FccCode, CodesToRadioChannels) {
  // From 604 the index grows by one for two codes: 638 is 603 + (638 - 604) / 2 = 620. Codes above
  // 830 give 0, while negative ones pass through.
  const FccCase cases[] = {{0, 0},     {-5, -5},   {1, 1},     {600, 600}, {601, 601}, {602, 602},
                           {603, 602}, {604, 603}, {637, 619}, {638, 620}, {639, 621}, {640, 622},
                           {641, 622}, {676, 640}, {677, 641}, {715, 661}, {753, 681}, {829, 719},
                           {830, 720}, {831, 0},   {2000, 0}};
  for (const FccCase& c : cases) EXPECT_EQ(FccToRadioChannel(c.code), c.index) << "code " << c.code;
}

TEST(FccCode, RadioChannelsToCodes) {
  const std::pair<int, int> cases[] = {{0, 0},     {600, 600}, {601, 601}, {602, 602}, {603, 604}, {620, 638},
                           {621, 639}, {622, 640}, {640, 676}, {641, 677}, {661, 715}, {681, 753},
                           {720, 830}, {721, 721}, {4096, 4096}};
  for (const auto& [index, code] : cases) EXPECT_EQ(RadioChannelToFcc(index), code) << "index " << index;
}

TEST(FccCode, ExactlyTheDocumentedCodesComeBackUnchanged) {
  // The block starts 639, 677, 715, 753 are odd but valid; the other odd
  // codes above 602 share their channel with the even code before them.
  int valid = 0;
  for (int code = -2; code <= 900; ++code) {
    const bool expected = (code >= 1 && code <= 602) || code == 639 || code == 677 || code == 715 ||
                          code == 753 || (code >= 604 && code <= 830 && code % 2 == 0);
    EXPECT_EQ(FccCodeIsValid(code), expected) << "code " << code;
    valid += FccCodeIsValid(code) ? 1 : 0;
  }
  // 602 low codes, 4 odd block starts and 114 even codes from 604 to 830.
  EXPECT_EQ(valid, 720);
  EXPECT_EQ(RadioChannelToFcc(FccToRadioChannel(831)), 0);
  EXPECT_EQ(RadioChannelToFcc(FccToRadioChannel(603)), 602);
  EXPECT_EQ(RadioChannelToFcc(FccToRadioChannel(641)), 640);
}

TEST(FccCode, EveryChannelIndexComesBack) {
  for (int index = 1; index <= 720; ++index) EXPECT_EQ(FccToRadioChannel(RadioChannelToFcc(index)), index);
}

}  // namespace
}  // namespace mz
