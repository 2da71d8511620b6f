// Random images from a "radio": decoding never fails, and leaves data that
// the editors, the data check and a second Program can use.

#include <gtest/gtest.h>

#include <random>

#include "transfer/radio_image.h"

namespace mz {
namespace {

// A failing ASSERT leaves only this function, so the tests ask HasFatalFailure() after each call.
// The variable next holds the group slot where the coming system has to start, which forces the
// ranges to follow one another without gap or overlap.
void ExpectUsable(const ProgrammingData& d) {
  ASSERT_GE(d.NumSystems, 0);
  ASSERT_LE(d.NumSystems, 10);
  ASSERT_GE(d.NumGroups, 0);
  ASSERT_LE(d.NumGroups, 109);
  int cost = 0;
  int next = 1;
  for (int s = 1; s <= d.NumSystems; ++s) {
    const SystemRecord& r = d.Systems[s];
    ASSERT_GE(r.SystemType, 0);
    ASSERT_LE(r.SystemType, 2);
    cost += SystemCost(r.SystemType);
    ASSERT_EQ(d.SystemGroupRange[s], next);
    // The last group may be one below the first: that is a system without groups, and the loop
    // over its groups does not run.
    ASSERT_GE(d.SystemGroupRange[s + 10], next - 1);
    ASSERT_LE(d.SystemGroupRange[s + 10], 109);
    for (int g = d.SystemGroupRange[s]; g <= d.SystemGroupRange[s + 10]; ++g) {
      const GroupRecord& group = d.Groups[g];
      ASSERT_EQ(group.Owner, s);
      ASSERT_GE(group.AniTransmitSequence, 0);
      ASSERT_LE(group.AniTransmitSequence, 3);
      if (r.SystemType == SystemTypeConventional) {
        ASSERT_TRUE(CtcssToneTexts.Contains(group.RxTone) || group.RxToneKind != 1);
        // The tone has to be a valid DCS index whatever its kind, while the CTCSS table matters
        // for kind 1 alone.
        ASSERT_TRUE(DcsCodeTexts.Contains(group.RxTone));
        ASSERT_TRUE(DcsCodeTexts.Contains(group.TxTone));
        ASSERT_TRUE(CtcssToneTexts.Contains(group.TxTone) || group.TxToneKind != 1);
      } else if (r.SystemType == SystemTypeMotorola) {
        ASSERT_GE(group.SizeCode, 0);
        ASSERT_LE(group.SizeCode, 14);
      } else {
        ASSERT_GE(group.HomeChannel(), 0);
        ASSERT_LE(group.HomeChannel(), 20);
      }
      // Where char is signed, a byte such as 80h would compare as negative and fail without the
      // cast.
      for (char c : group.GroupTag.view()) ASSERT_GE(static_cast<unsigned char>(c), 0x20);
    }
    next = d.SystemGroupRange[s + 10] + 1;
    ASSERT_GE(r.FloatingSystem, 0);
    ASSERT_LE(r.FloatingSystem, 10);
    ASSERT_GE(r.ConnectTone, 0);
    ASSERT_LE(r.ConnectTone, 7);
    ASSERT_GE(r.DataRate, 1);
    ASSERT_LE(r.DataRate, 41);
    for (char c : r.SystemTag.view()) ASSERT_GE(static_cast<unsigned char>(c), 0x20);
  }
  ASSERT_EQ(next - 1, d.NumGroups);
  ASSERT_EQ(d.FreeMemory, 110 - cost - d.NumGroups);
  ASSERT_GE(d.FreeMemory, 0);
  // Slots above the last group must have no owner, or groups left from an earlier configuration
  // would still look used.
  for (int g = d.NumGroups + 1; g <= 109; ++g) ASSERT_EQ(d.Groups[g].Owner, 0);
  ASSERT_TRUE(ScanIntervalValues.Contains(d.CommonData.ScanIntervalTimer + 1));
  ASSERT_TRUE(AniTimingTexts.Contains(d.CommonData.AniTiming + 1));
  ASSERT_GE(d.CommonData.HomeSystem, 0);
  ASSERT_LE(d.CommonData.HomeSystem, 10);
}

TEST(RadioImageFuzz, RandomBlocksDecodeToUsableData) {
  // The fixed seed repeats the same sequence, so a reported run number leads back to the same
  // image.
  std::mt19937 random(417);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int run = 0; run < 3000; ++run) {
    RadioMemory memory;
    for (RadioBlock& block : memory) {
      for (auto& b : block) b = static_cast<std::uint8_t>(byte(random));
    }
    // Most runs get a directory that looks like one, so that the system and
    // group blocks are reached too.
    if (run % 4 != 0) {
      // Directory entries take eight bytes, two to a block from block 1 on, and begin with first
      // address, last address and kind. Addresses are in units of 16 bytes: 10h is 0100h, the
      // address of block 13.
      int address = 0x10;
      for (int s = 0; s < 10; ++s) {
        RadioBlock& block = memory[1 + s / 2];
        const std::size_t at = static_cast<std::size_t>(8 * (s % 2));
        const int kinds[] = {0x00, 0x10, 0x13, 0x17, 0x20, 0x21, 0x35, 0xFF};
        block[at] = static_cast<std::uint8_t>(address);
        // A system spans 1 to 16 blocks here. Ten of the longest reach AFh, far above 7Dh for
        // block 122, so ranges beyond the memory's end are tried too.
        block[at + 1] = static_cast<std::uint8_t>(address + byte(random) % 16);
        block[at + 2] = static_cast<std::uint8_t>(kinds[byte(random) % 8]);
        // Taken before the entry may be blanked below; afterwards block[at + 1] could be FFh and
        // the next system would start at 0.
        address = block[at + 1] + 1;
        if (byte(random) < 20) {
          for (std::size_t i = 0; i < 6; ++i) block[at + i] = 0xFF;
        }
      }
    }
    ProgrammingData data;
    if (run % 2 == 1) {
      // What a previous configuration may have left.
      for (GroupRecord& g : data.Groups) g.Owner = 1 + byte(random) % 10;
      for (SystemRecord& s : data.Systems) s.ConnectTone = byte(random) % 8;
    }
    DecodeImage(data, memory);
    ExpectUsable(data);
    if (HasFatalFailure()) {
      ADD_FAILURE() << "run " << run;
      return;
    }
    // What was read can be programmed again and read back.
    ProgrammingData again = data;
    RadioMemory second;
    EncodeImage(again, second);
    DecodeImage(again, second);
    ExpectUsable(again);
    if (HasFatalFailure()) {
      ADD_FAILURE() << "run " << run << ", second pass";
      return;
    }
  }
}

TEST(RadioImageFuzz, RandomDigitLinesBecomeBlocks) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> character(0, 255);
  ProgrammingData data;
  // The data is not reset between runs, so each block is also decoded over what earlier lines left
  // behind.
  for (int run = 0; run < 2000; ++run) {
    // Lengths run from 0 to 39 characters, on both sides of the 32 that make a full block.
    std::string line(static_cast<std::size_t>(character(random) % 40), ' ');
    for (char& c : line) c = static_cast<char>(character(random));
    const RadioBlock block = BlockFromDigits(line);
    for (const BlockPlace& place : HeadPlaces()) DecodeBlock(data, place, block);
    EXPECT_EQ(BlockDigits(block).size(), 32u);
  }
}

}  // namespace
}  // namespace mz
