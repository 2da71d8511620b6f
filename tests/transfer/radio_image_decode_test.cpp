// Bytes from a radio that the program never writes, and the odd values it
// does write: what they read back as, and how the decoding keeps the data
// usable for the editors.

#include <gtest/gtest.h>

#include "transfer/radio_image.h"

namespace mz {
namespace {

// One system of the kind with n groups, programmed into a memory.
struct Radio {
  ProgrammingData data;
  RadioMemory memory;
};

Radio OneSystem(int type, int groups) {
  Radio radio;
  ProgrammingData& d = radio.data;
  d.NumSystems = 1;
  d.Systems[1].SystemType = type;
  d.Systems[1].SystemChannels[1] = 100;
  d.Systems[1].SystemChannelFlags[1] = 1;
  if (groups > 0) {
    d.SystemGroupRange[1] = 1;
    d.SystemGroupRange[11] = groups;
  }
  for (int g = 1; g <= groups; ++g) {
    d.Groups[g].Owner = 1;
    d.Groups[g].FccChannel = 100;
    d.Groups[g].SizeCode = 1;
  }
  d.NumGroups = groups;
  d.FreeMemory = 110 - SystemCost(type) - groups;
  ProgrammingData copy = d;
  EncodeImage(copy, radio.memory);
  return radio;
}

void SetByte(RadioMemory& memory, int block, int byte, int value) {
  memory[block][static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(value);
}

TEST(RadioImageDecode, OddValuesThatProgrammingWrites) {
  // Data Rate outside 1-41 goes out as 21 (A7h) and is set so in the record.
  const std::pair<int, int> rates[] = {{0, 0xA7}, {42, 0xA7}, {-3, 0xA7}, {1, 0xBB}, {41, 0x93}, {21, 0xA7}};
  for (const auto& [rate, byte] : rates) {
    ProgrammingData d;
    d.Systems[1].SystemType = SystemTypeLtr;
    d.Systems[1].DataRate = rate;
    EXPECT_EQ(EncodeBlock(d, {16, BlockRole::System, 1, 4})[3], byte) << rate;
    EXPECT_EQ(d.Systems[1].DataRate, rate >= 1 && rate <= 41 ? rate : 21);
  }
  // Connect tones 0 and 8 both write 06h, which reads back as 0.
  for (const int tone : {0, 8}) {
    ProgrammingData d;
    d.Systems[1].ConnectTone = tone;
    const RadioBlock block = EncodeBlock(d, {14, BlockRole::System, 1, 2});
    EXPECT_EQ(block[7], 0x06);
    DecodeBlock(d, {14, BlockRole::System, 1, 2}, block);
    EXPECT_EQ(d.Systems[1].ConnectTone, 0);
  }
  // A group without an RX tone kind writes the tone as 00h: it reads as 1.
  ProgrammingData d;
  d.Systems[1].SystemType = SystemTypeConventional;
  d.Groups[1].RxTone = 30;
  d.Groups[1].TxToneKind = 1;
  d.Groups[1].TxTone = 30;
  const RadioBlock group = EncodeBlock(d, {14, BlockRole::Group, 1, 1});
  EXPECT_EQ(group[2], 0x00);
  EXPECT_EQ(group[5], 30);
  DecodeBlock(d, {14, BlockRole::Group, 1, 1}, group);
  EXPECT_EQ(d.Groups[1].RxTone, 1);
  EXPECT_EQ(d.Groups[1].RxToneKind, 0);
  // Blank channels: FFFFh for MOTOROLA, 1FFFh for LTR; both read as 0.
  d.Systems[2].SystemType = SystemTypeLtr;
  d.Systems[2].SystemChannelFlags[1] = 7;
  const RadioBlock ltr = EncodeBlock(d, {15, BlockRole::System, 2, 1});
  EXPECT_EQ(BlockDigits(ltr), "1FFF1FFF1FFF1FFF1FFF1FFF1FFF1FFF");
  d.Systems[2].SystemChannels[1] = 55;
  DecodeBlock(d, {15, BlockRole::System, 2, 1}, BlockFromDigits("FFFF" + std::string(28, 'F')));
  EXPECT_EQ(d.Systems[2].SystemChannels[1], 0);
  EXPECT_EQ(d.Systems[2].SystemChannelFlags[1], 0);
}

TEST(RadioImageDecode, CommonDataBytesOutsideTheirTables) {
  struct Case {
    int byte;
    int value;
    int interval;    // ScanIntervalTimer read
    int aniTiming;   // AniTiming read
    int homeSystem;  // HomeSystem read
  };
  // Byte 8 (interval seconds), byte 1 (ANI timing), byte 14 (home system).
  const Case cases[] = {
      {8, 0x00, 0, 2, 0},  {8, 0x3C, 6, 2, 0},  {8, 0x10, 1, 2, 0},  {8, 0x3B, 5, 2, 0},
      {8, 0xFF, 6, 2, 0},  {1, 0x08, 6, 8, 0},  {1, 0x09, 6, 8, 0},  {1, 0xFF, 6, 8, 0},
      {14, 0x0A, 6, 2, 10}, {14, 0x0B, 6, 2, 0}, {14, 0xFE, 6, 2, 0}, {14, 0xFF, 6, 2, 0},
  };
  for (const Case& c : cases) {
    ProgrammingData d;
    RadioBlock block = EncodeBlock(d, {6, BlockRole::CommonData, 0, 6});
    block[static_cast<std::size_t>(c.byte)] = static_cast<std::uint8_t>(c.value);
    DecodeBlock(d, {6, BlockRole::CommonData, 0, 6}, block);
    EXPECT_EQ(d.CommonData.ScanIntervalTimer, c.interval) << c.byte << ": " << c.value;
    EXPECT_EQ(d.CommonData.AniTiming, c.aniTiming) << c.byte << ": " << c.value;
    EXPECT_EQ(d.CommonData.HomeSystem, c.homeSystem) << c.byte << ": " << c.value;
  }
}

TEST(RadioImageDecode, DirectoryCountsStayWithinTheRadio) {
  struct Case {
    const char* what;
    int type;
    int byte0, byte1;
    int groups;  // groups counted
  };
  const Case cases[] = {
      {"end below start", SystemTypeConventional, 0x10, 0x05, 0},
      {"end equal to start, MOTOROLA", SystemTypeMotorola, 0x10, 0x10, 0},
      {"more groups than memories", SystemTypeConventional, 0x10, 0xFE, 109},
      {"more groups than memories, LTR", SystemTypeLtr, 0x00, 0xFE, 106},
  };
  for (const Case& c : cases) {
    Radio radio = OneSystem(c.type, 0);
    SetByte(radio.memory, 1, 0, c.byte0);
    SetByte(radio.memory, 1, 1, c.byte1);
    ProgrammingData read;
    DecodeImage(read, radio.memory);
    EXPECT_EQ(read.NumGroups, c.groups) << c.what;
    EXPECT_EQ(read.FreeMemory, 110 - SystemCost(c.type) - c.groups) << c.what;
    EXPECT_GE(read.SystemGroupRange[1], 1) << c.what;
    EXPECT_LE(read.SystemGroupRange[11], 109) << c.what;
    for (const SystemPlaces& s : MemoryPlaces(read)) {
      for (const BlockPlace& p : s.Groups) EXPECT_LE(p.Block, LastMemoryBlock) << c.what;
    }
  }

  // A used entry after an empty one, and a system that no longer fits in the
  // memories left, end the directory.
  Radio radio = OneSystem(SystemTypeConventional, 0);
  ProgrammingData read;
  RadioBlock second = radio.memory[1];
  for (int i = 0; i < 8; ++i) second[static_cast<std::size_t>(8 + i)] = radio.memory[1][static_cast<std::size_t>(i)];
  radio.memory[2] = second;  // systems 3 and 4 used, 2 empty
  DecodeImage(read, radio.memory);
  EXPECT_EQ(read.NumSystems, 1);
  EXPECT_EQ(read.Systems[4], SystemRecord{});

  Radio full = OneSystem(SystemTypeConventional, 0);
  SetByte(full.memory, 1, 1, 0x10 + 109);  // 109 groups: every memory in use
  for (int i = 0; i < 8; ++i) SetByte(full.memory, 1, 8 + i, full.memory[1][static_cast<std::size_t>(i)]);
  ProgrammingData fullRead;
  DecodeImage(fullRead, full.memory);
  EXPECT_EQ(fullRead.NumSystems, 1);
  EXPECT_EQ(fullRead.FreeMemory, 0);
}

TEST(RadioImageDecode, FieldsOutsideTheirValueTables) {
  // Floating system 15 names no system.
  Radio moto = OneSystem(SystemTypeMotorola, 1);
  SetByte(moto.memory, 1, 5, 0xF3);
  ProgrammingData read;
  DecodeImage(read, moto.memory);
  EXPECT_EQ(read.Systems[1].FloatingSystem, 0);
  EXPECT_EQ(read.Systems[1].FloatingGroup, 0);
  SetByte(moto.memory, 1, 5, 0xA3);
  DecodeImage(read, moto.memory);
  EXPECT_EQ(read.Systems[1].FloatingSystem, 10);
  EXPECT_EQ(read.Systems[1].FloatingGroup, 3);

  // A size code beyond Q: a blank MOTOROLA group.
  SetByte(moto.memory, 15, 2, 0x20);
  DecodeImage(read, moto.memory);
  EXPECT_EQ(read.Groups[1].SizeCode, 0);
  EXPECT_TRUE(read.Groups[1].FleetNumber.IsBlank());
  EXPECT_TRUE(read.Groups[1].Subfleet.IsBlank());

  // CTCSS tone 200 and DCS code 105 do not exist; DCS 104 does.
  Radio conv = OneSystem(SystemTypeConventional, 2);
  SetByte(conv.memory, 14, 2, 200);
  SetByte(conv.memory, 14, 5, 58);
  SetByte(conv.memory, 14, 6, 0x58);  // CTCSS both ways
  SetByte(conv.memory, 15, 2, 104);
  SetByte(conv.memory, 15, 5, 105);
  SetByte(conv.memory, 15, 6, 0x18);  // DCS both ways
  DecodeImage(read, conv.memory);
  EXPECT_EQ(read.Groups[1].RxTone, 1);
  EXPECT_EQ(read.Groups[1].TxTone, 58);
  EXPECT_EQ(read.Groups[2].RxTone, 104);
  EXPECT_EQ(read.Groups[2].TxTone, 1);

  // An LTR home channel beyond the 20 repeater channels: none.
  Radio ltr = OneSystem(SystemTypeLtr, 2);
  SetByte(ltr.memory, 17, 6, 20);
  SetByte(ltr.memory, 18, 6, 21);
  DecodeImage(read, ltr.memory);
  EXPECT_EQ(read.Groups[1].HomeChannel(), 20);
  EXPECT_EQ(read.Groups[2].HomeChannel(), 0);
}

TEST(RadioImageDecode, TagsLoseControlCharacters) {
  Radio radio = OneSystem(SystemTypeConventional, 1);
  const int bytes[] = {'A', '\r', '\n', 0x1A, 0x00, 'B', 0xDB, 0x7F};
  for (int i = 0; i < 8; ++i) SetByte(radio.memory, 14, 8 + i, bytes[i]);
  ProgrammingData read;
  DecodeImage(read, radio.memory);
  EXPECT_EQ(read.Groups[1].GroupTag, std::string("A    B\xDB\x7F"));
}

TEST(RadioImageDecode, ReadReplacesTheConfigurationInMemory) {
  // Memory held three systems and 30 groups; the radio has one system with
  // two groups.
  ProgrammingData read;
  read.NumSystems = 3;
  for (int g = 1; g <= 30; ++g) {
    read.Groups[g].Owner = 1 + g / 11;
    read.Groups[g].GroupTag = "OLD";
  }
  read.Systems[1].TxInhibit = 1;
  read.Systems[1].Spare7 = 9;
  read.Systems[3].SystemTag = "OLD";
  Radio radio = OneSystem(SystemTypeConventional, 2);
  DecodeImage(read, radio.memory);
  EXPECT_EQ(read.NumGroups, 2);
  EXPECT_EQ(read.Groups[2].Owner, 1);
  for (int g = 3; g <= 109; ++g) EXPECT_EQ(read.Groups[g], GroupRecord{}) << "slot " << g;
  EXPECT_EQ(read.Systems[3], SystemRecord{});
  // Fields that no block carries keep their values in a used system.
  EXPECT_EQ(read.Systems[1].TxInhibit, 1);
  EXPECT_EQ(read.Systems[1].Spare7, 9);
}

}  // namespace
}  // namespace mz
