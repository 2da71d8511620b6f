// Images of small configurations, each line worked out by hand from the
// memory layout (not produced by the encoder), and read back.

#include <gtest/gtest.h>

#include <map>

#include "transfer/radio_image.h"

namespace mz {
namespace {

using Lines = std::map<int, std::string>;  // block number -> 32 digits

// Two unused directory entries, each with six bytes of FFh and two of 00h.
const std::string EmptyEntries = "FFFFFFFFFFFF0000FFFFFFFFFFFF0000";
// Two fields of sixteen DTMF digits with nothing stored in them.
const std::string AllB = std::string(32, 'B');

// Keyed by block number, so the order of writing is lost here; Order() checks that separately. The
// data is passed by non-const reference because encoding can change it.
Lines Encode(ProgrammingData& data) {
  Lines lines;
  for (const ImageLine& line : EncodeImage(data)) lines[line.Place.Block] = BlockDigits(line.Bytes);
  return lines;
}

std::vector<int> Order(ProgrammingData& data) {
  std::vector<int> blocks;
  for (const ImageLine& line : EncodeImage(data)) blocks.push_back(line.Place.Block);
  return blocks;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int k = from; k <= to; ++k) r.push_back(k);
  return r;
}

// Looks only at the blocks listed in expected. A block written in addition goes unnoticed here,
// which is why the tests also compare Order(). The ASSERT comes first because at() throws for a
// missing key.
void ExpectLines(const Lines& actual, const Lines& expected) {
  for (const auto& [block, digits] : expected) {
    ASSERT_TRUE(actual.count(block)) << "block " << block << " not written";
    EXPECT_EQ(actual.at(block), digits) << "block " << block;
  }
}

// Blocks that are not listed keep what a new RadioMemory holds, so a test that needs the whole
// image has to pass every line.
RadioMemory MemoryOf(const Lines& lines) {
  RadioMemory memory;
  for (const auto& [block, digits] : lines) memory[block] = BlockFromDigits(digits);
  return memory;
}

// The first group of system s is kept at index s and the last at s + 10. The owner has to be set
// along with them, since a Read fills both.
void SetRange(ProgrammingData& data, int s, int first, int last) {
  data.SystemGroupRange[s] = first;
  data.SystemGroupRange[s + 10] = last;
  for (int g = first; g <= last; ++g) data.Groups[g].Owner = s;
}

TEST(RadioImageGolden, NoSystemsWritesBlockOneOnly) {
  ProgrammingData data;
  EXPECT_EQ(Order(data), std::vector<int>{1});
  ExpectLines(Encode(data), {{1, EmptyEntries}});

  RadioMemory memory;
  memory[1] = BlockFromDigits(EmptyEntries);
  ProgrammingData read;
  // Leftovers of an earlier configuration. Reading an empty radio has to clear counters and
  // records as well as return EmptyRadio.
  read.NumSystems = 3;
  read.Systems[1].SystemType = 0;
  read.Groups[9].Owner = 2;
  EXPECT_EQ(DecodeImage(read, memory), DecodeResult::EmptyRadio);
  EXPECT_EQ(read.NumSystems, 0);
  EXPECT_EQ(read.NumGroups, 0);
  EXPECT_EQ(read.FreeMemory, 110);
  EXPECT_EQ(read.Systems[1], SystemRecord{});
  EXPECT_EQ(read.Groups[9], GroupRecord{});
}

// One CONVENTIONAL system with two groups, the common data at its start-up
// values with a home system and group, two DTMF memories and an ANI code.
ProgrammingData ConventionalConfiguration() {
  ProgrammingData data;
  data.NumSystems = 1;
  data.NumGroups = 2;
  // 110 memories less one for the CONVENTIONAL system and two for its groups.
  data.FreeMemory = 107;
  SystemRecord& s = data.Systems[1];
  s.SystemType = 0;
  s.SystemTag = "SYS1";
  s.GroupMemory = 0;
  s.TxTimeoutTime = 1;  // what a Read gives while the timer is off
  s.EndOfTxTone = 1;
  s.BusyLockOut = 1;
  s.Monitor = 1;
  s.PhoneConnect() = "123";
  SetRange(data, 1, 1, 2);
  GroupRecord& a = data.Groups[1];
  a.GroupTag = " A";
  a.FccChannel = 100;
  a.RxToneKind = 1;
  a.RxTone = 5;
  a.TxToneKind = 1;
  a.TxTone = 6;
  a.SquelchTailElimination = 1;
  a.AniTransmitSequence = 1;
  GroupRecord& b = data.Groups[2];
  b.GroupTag = "LONGTAG8";
  b.FccChannel = 700;
  b.Simplex = 1;
  b.RxToneKind = 2;
  b.RxTone = 104;
  b.TxToneKind = 3;
  b.TxTone = 1;
  b.ToneLockOut = 1;
  b.AniTransmitSequence = 3;
  data.CommonData.HomeSystem = 1;
  data.CommonData.HomeGroup = 2;
  data.DtmfMemories[1] = "1*2#P";
  data.DtmfMemories[10] = "0123456789";
  data.AniCode = "123";
  return data;
}

// Block 1 gives the system addresses 10h to 12h, its own block and two groups. Blocks 8 to 12 hold
// the ten DTMF memories in pairs, and block 7 repeats the first of them. In block 14, FCC channel
// 100 goes out as 0063h = 99 for both receive and transmit. In block 15, channel 700 is 028Ch =
// 652, and Simplex makes the transmit value 652 + 1800 = 2452 = 0994h. Block 123 has FFh at byte 1
// because GroupMemory of system 1 is 0.
const Lines ConventionalImage = {
    {1, "10120062FFFF0005FFFFFFFFFFFF0000"},
    {2, EmptyEntries},
    {3, EmptyEntries},
    {4, EmptyEntries},
    {5, EmptyEntries},
    {6, "0002011000070A523CFFFFFFFFFF0102"},
    {7, "1E2FABBBBBBBBBBB123BBBBBBBBBBBBB"},
    {8, "1E2FABBBBBBBBBBBBBBBBBBBBBBBBBBB"},
    {9, AllB},
    {10, AllB},
    {11, AllB},
    {12, "BBBBBBBBBBBBBBBB0123456789BBBBBB"},
    {13, "123BBBBBBBBBBBBF5359533120202020"},
    {14, "0063050063066AFF4120202020202020"},
    {15, "028C680994014FFF4C4F4E4754414738"},
    {123, "00FF0000000000000000000000000000"},
    {124, std::string(32, '0')},
};

TEST(RadioImageGolden, ConventionalSystemWithTwoGroups) {
  ProgrammingData data = ConventionalConfiguration();
  // Twelve head blocks, one system block and two group blocks; the two closing blocks keep their
  // fixed numbers.
  std::vector<int> order = Range(1, 15);
  order.push_back(123);
  order.push_back(124);
  EXPECT_EQ(Order(data), order);
  ExpectLines(Encode(data), ConventionalImage);

  // The read starts from the lines written by hand, not from the encoder's output, so an error
  // made alike in both directions still shows.
  ProgrammingData read;
  EXPECT_EQ(DecodeImage(read, MemoryOf(ConventionalImage)), DecodeResult::Continue);
  // Built afresh, because data has been through the encoder by now.
  const ProgrammingData expected = ConventionalConfiguration();
  EXPECT_EQ(read.NumSystems, 1);
  EXPECT_EQ(read.NumGroups, 2);
  EXPECT_EQ(read.FreeMemory, 107);
  EXPECT_EQ(read.SystemGroupRange, expected.SystemGroupRange);
  EXPECT_EQ(read.Systems[1], expected.Systems[1]);
  EXPECT_EQ(read.Groups[2], expected.Groups[2]);
  EXPECT_EQ(read.Groups[1].GroupTag, "A");  // the leading blank is not carried
  EXPECT_EQ(read.CommonData, expected.CommonData);
  EXPECT_EQ(read.DtmfMemories[1], "1*2#P");
  EXPECT_EQ(read.DtmfMemories, expected.DtmfMemories);
  EXPECT_EQ(read.AniCode, expected.AniCode);
}

// A MOTOROLA system followed by an LTR system, neither with groups.
ProgrammingData TrunkedConfiguration() {
  ProgrammingData data;
  data.NumSystems = 2;
  // 110 less 2 memories for the MOTOROLA system and 4 for the LTR system.
  data.FreeMemory = 104;
  SystemRecord& m = data.Systems[1];
  m.SystemType = 1;
  m.SystemTag = "MOTO";
  m.FiveChannelRestriction = 1;
  m.QuickAccess = 1;
  m.BorderOffset = 1;
  m.TxTimeoutTimer = 1;
  m.TxTimeoutTime = 10;
  m.TxInhibit = 1;
  m.TalkPermit = 1;
  m.TalkAroundKey = 1;
  m.PhoneInterconnect = 1;
  m.FloatingSystem = 2;
  m.FloatingGroup = 3;
  m.ScanTiming = 200;
  // FCC codes have gaps while the radio's numbers have none: 602 goes out as 0259h = 601, but 604
  // as 025Ah = 602. A 0 marks an empty place and becomes FFFFh.
  const int controls[] = {1, 602, 604, 639, 830, 0, 753, 600, 715, 0};
  for (int c = 1; c <= 10; ++c) m.SystemChannels[c] = controls[c - 1];
  // The ID shares its byte with two flags: EAh in block 14 is C0h for the flags plus 2Ah. The
  // leading 01 has no room, so a Read gives 002A.
  m.SystemId = "012A";
  m.BusyScanHold = 1;
  m.MotorolaStoredMark = 1;
  SystemRecord& l = data.Systems[2];
  l.SystemType = 2;
  l.SystemTag = "LTR";
  l.Area = 1;
  l.EndOfTxTone = 1;
  l.BusyLockOut = 1;
  l.TalkAroundKey = 1;
  l.InterconnectId() = "250";
  l.ScanTiming = 0;
  // The flags sit above the channel number: bit 1 becomes 8000h, bit 2 4000h and bit 4 2000h.
  // Channel 20 with flags 3 is therefore C000h + 19 = C013h, and an empty place is 1FFFh.
  l.SystemChannels[1] = 10, l.SystemChannelFlags[1] = 1;
  l.SystemChannels[2] = 20, l.SystemChannelFlags[2] = 3;
  l.SystemChannels[3] = 30, l.SystemChannelFlags[3] = 5;
  l.SystemChannels[4] = 40, l.SystemChannelFlags[4] = 7;
  // Places 16 and 17 lie on either side of a block boundary: one ends block 16, the other begins
  // block 17.
  l.SystemChannels[16] = 830, l.SystemChannelFlags[16] = 1;
  l.SystemChannels[17] = 640, l.SystemChannelFlags[17] = 1;
  l.BusyCallBack = 1;
  l.AutoTxOnFloatingSystem = 1;
  l.DisconnectCode = "*";
  l.BlockDecodeTime() = 60;
  // One above the highest rate, 41, to show that programming replaces it.
  l.DataRate = 42;
  // System 5 is not in use, yet its GroupMemory is still carried: byte 5 of block 123 becomes FFh.
  data.Systems[5].GroupMemory = 0;
  CommonDataRecord& c = data.CommonData;
  // 300 is 12Ch and does not fit a byte, so 12h goes out.
  c.PttHoldTime = 300;
  c.AniTiming = 8;
  c.FirstDigitDelay = 255;
  c.SystemTagTimer = 15;
  c.RxScanResumeDelay = 0;
  c.TxScanResumeDelay = 255;
  c.ScanFunction = 1;
  c.Interconnect = 1;
  c.ScanRevert = 1;
  c.TxScanRevert = 1;
  c.AlertTone = 0;
  c.PhoneTimeoutTimer = 1;
  c.AutoInterconnect = 0;
  c.FailsoftAlert = 1;
  c.ScanIntervalTimer = 0;
  return data;
}

// The two entries in block 1 cover 10h to 11h and 12h to 15h, two and four blocks. In the first,
// 23h is floating system 2 with group 3, 0Ah the timeout of 10 and C8h the scan timing of 200. The
// LTR entry has FAh for interconnect ID 250 and a timeout byte of 00h, because its timer is off.
const Lines TrunkedImage = {
    {1, "1011115500230AC812152182FAFF0000"},
    {6, "1208FF100F00FFAD00FFFFFFFFFFFFFF"},
    {13, "00000259025A026C02CFFFFF02A80257"},
    {14, "0294FFFF0001EA134D4F544F20202020"},
    {15, "8009C013A01DE0271FFF1FFF1FFF1FFF"},
    {16, "1FFF1FFF1FFF1FFF1FFF1FFF1FFF82CF"},
    {17, "826D1FFF1FFF1FFFFFFFFFFFFFFFFFFF"},
    {18, "FFBE3CA7FFFFFFFF4C54522020202020"},
    {123, "0000000000FF00000000000000000000"},
};

TEST(RadioImageGolden, MotorolaThenLtrWithoutGroups) {
  ProgrammingData data = TrunkedConfiguration();
  std::vector<int> order = Range(1, 18);
  order.push_back(123);
  order.push_back(124);
  EXPECT_EQ(Order(data), order);
  ExpectLines(Encode(data), TrunkedImage);
  EXPECT_EQ(data.Systems[2].DataRate, 21);  // brought into range by programming

  // TrunkedImage lists only the telling blocks, so the read takes the encoder's complete output.
  Lines full = Encode(data);
  ProgrammingData read;
  read.Systems[2].ScanTiming = 0;  // a Read takes Scan Timing only while it is above 0
  DecodeImage(read, MemoryOf(full));
  const SystemRecord& m = read.Systems[1];
  EXPECT_EQ(read.NumSystems, 2);
  EXPECT_EQ(read.NumGroups, 0);
  EXPECT_EQ(read.FreeMemory, 104);
  // Systems without groups get a first group one above their last.
  EXPECT_EQ(read.SystemGroupRange[1], 1);
  EXPECT_EQ(read.SystemGroupRange[11], 0);
  EXPECT_EQ(m.SystemChannels, data.Systems[1].SystemChannels);
  EXPECT_EQ(m.SystemId, "002A");
  EXPECT_EQ(m.TalkAroundKey, 0);  // not carried for MOTOROLA
  EXPECT_EQ(m.TxInhibit, 0);      // written, never read back
  EXPECT_EQ(m.ScanTiming, 200);
  EXPECT_EQ(m.TxTimeoutTime, 10);
  const SystemRecord& l = read.Systems[2];
  EXPECT_EQ(l.SystemChannels, data.Systems[2].SystemChannels);
  EXPECT_EQ(l.SystemChannelFlags, data.Systems[2].SystemChannelFlags);
  EXPECT_EQ(l.InterconnectId(), "250");
  EXPECT_EQ(l.BusyLockOut, 0);
  EXPECT_EQ(l.TxTimeoutTime, 1);  // timer off reads the time as 1
  EXPECT_EQ(l.ScanTiming, 0);
  EXPECT_EQ(l.DataRate, 21);
  EXPECT_EQ(read.SystemReadFlags[2], 1);
  EXPECT_EQ(read.Systems[5].GroupMemory, 0);
  EXPECT_EQ(read.CommonData.PttHoldTime, 0x12);  // 300 went out as its two leading digits
  // Puts the one value that cannot come back in place, so that the comparison of the whole record
  // covers all the others.
  read.CommonData.PttHoldTime = 300;
  EXPECT_EQ(read.CommonData, data.CommonData);
}

// A MOTOROLA system with groups of size codes A, M and Q, then an LTR system
// with one group.
ProgrammingData GroupsConfiguration() {
  ProgrammingData data;
  data.NumSystems = 2;
  data.NumGroups = 4;
  // 110 less 2 and 4 for the systems and 4 for the groups.
  data.FreeMemory = 100;
  data.Systems[1].SystemType = 1;
  data.Systems[1].SystemTag = "M";
  data.Systems[1].SystemChannels[1] = 5;
  data.Systems[2].SystemType = 2;
  data.Systems[2].SystemChannels[1] = 1;
  data.Systems[2].SystemChannelFlags[1] = 1;
  data.CommonData.FailsoftAlert = 1;
  SetRange(data, 1, 1, 3);
  SetRange(data, 2, 4, 4);
  GroupRecord& a = data.Groups[1];
  a.GroupTag = "FLEET A";
  // Size code 1 packs ten fleet bits, two subfleet bits and four unit bits. Fleet 123, subfleet 2
  // and unit 00F are 001 010 0011, 10 and 1111, together 28EFh.
  a.SizeCode = 1;
  a.FleetNumber = "123";
  a.UnitNumber = "00F";
  a.Subfleet = "2";
  // A Failsoft channel is sent as its radio number plus 8000h: 604 is 025Ah and becomes 825Ah.
  // Without one the two bytes are FFFFh.
  a.Failsoft = "604";
  GroupRecord& m = data.Groups[2];
  m.GroupTag = "M";
  // Size code 12 leaves two bits for the fleet, so 600 is stored as 11, followed by subfleet 1001
  // and ten unit bits: E7FFh.
  m.SizeCode = 12;
  m.FleetNumber = "600";
  m.UnitNumber = "3FF";
  m.Subfleet = "9";
  GroupRecord& q = data.Groups[3];
  // Size code 14 has no fleet bits at all; subfleet F and unit ABC fill the ID as FABCh.
  q.SizeCode = 14;
  q.FleetNumber = "000";
  q.UnitNumber = "ABC";
  q.Subfleet = "F";
  q.Failsoft = "1";
  GroupRecord& l = data.Groups[4];
  l.GroupTag = "DISP";
  l.TxId = 250;
  l.Rx1Id() = 1;
  l.Rx3Id = 100;
  l.HomeChannel() = 1;
  l.GroupType() = 1;
  return data;
}

// The MOTOROLA system takes 10h to 14h, two own blocks and three groups; the LTR system follows
// with 15h to 19h, four and one. Block 22 is the LTR group: FAh is TxId 250, 64h is Rx3Id 100, and
// an ID of 0 goes out as FFh.
const Lines GroupsImage = {
    {1, "10141200FFFF000515192000FFFF0005"},
    {13, "0004FFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
    {14, "FFFFFFFF000100134D20202020202020"},
    {15, "28EF01825A02FFFF464C454554204120"},
    {16, "E7FF0CFFFF09FFFF4D20202020202020"},
    {17, "FABC0E80000FFFFF2020202020202020"},
    {18, "80001FFF1FFF1FFF1FFF1FFF1FFF1FFF"},
    {19, "1FFF1FFF1FFF1FFF1FFF1FFF1FFF1FFF"},
    {20, "1FFF1FFF1FFF1FFFFFFFFFFFFFFFFFFF"},
    {21, "FCBF00A7FFFFFFFF2020202020202020"},
    {22, "FA01FF64FFFF01014449535020202020"},
};

TEST(RadioImageGolden, MotorolaAndLtrGroups) {
  ProgrammingData data = GroupsConfiguration();
  std::vector<int> order = Range(1, 22);
  order.push_back(123);
  order.push_back(124);
  EXPECT_EQ(Order(data), order);
  ExpectLines(Encode(data), GroupsImage);

  ProgrammingData read;
  DecodeImage(read, MemoryOf(Encode(data)));
  const ProgrammingData expected = GroupsConfiguration();
  EXPECT_EQ(read.SystemGroupRange, expected.SystemGroupRange);
  for (int g = 1; g <= 4; ++g) EXPECT_EQ(read.Groups[g], expected.Groups[g]) << "group " << g;
}

// The 16-bit ID of a MOTOROLA group for every size code, bytes 0-2 worked out
// by hand from the field positions, and what a Read makes of them. A round
// trip alone would not see a field put in the wrong place on both sides.
TEST(RadioImageGolden, MotorolaIdBySizeCode) {
  // The subfleet needs no read column because it comes back unchanged in each case, even where the
  // fleet does not.
  struct Case {
    int z;
    const char* fleet;
    const char* unit;
    const char* subfleet;
    const char* bytes;  // bytes 0-2: the ID, high byte first, and the size code
    const char* fleetRead;
    const char* unitRead;
  };
  // In the first case fleet 35A is 011 101 1010, subfleet 2 is 10 and unit C is 1100, which joined
  // give 76ACh. With other size codes the borders move: code 2 packs 305, 6 and 02A as 011 0101
  // 110 101010, or 6BAAh.
  const Case cases[] = {
      {1, "35A", "00C", "2", "76AC01", "35A", "00C"},
      {2, "305", "02A", "6", "6BAA02", "305", "02A"},
      {3, "506", "05D", "3", "B9DD03", "506", "05D"},
      {4, "600", "1E7", "9", "D3E704", "600", "1E7"},
      {5, "429", "01B", "1", "94BB05", "429", "01B"},
      {6, "31E", "01C", "5", "7EBC06", "31E", "01C"},
      {7, "51C", "03B", "2", "BCBB07", "51C", "03B"},
      {8, "20D", "06E", "3", "5BEE08", "20D", "06E"},
      {9, "705", "0A4", "2", "F6A409", "705", "0A4"},
      {10, "103", "05F", "6", "3E5F0A", "103", "05F"},
      {11, "601", "0C3", "D", "DDC30B", "601", "0C3"},
      {12, "400", "2C5", "B", "AEC50C", "400", "2C5"},
      {13, "400", "5A1", "6", "B5A10D", "400", "5A1"},
      {14, "000", "9E2", "7", "79E20E", "000", "9E2"},
      // A second fleet digit too large for its place spills into the first.
      {6, "020", "000", "0", "200006", "100", "000"},
      // A first fleet digit of 8 makes byte 0 103h: its two leading digits go out.
      {1, "80F", "00F", "3", "10FF01", "043", "00F"},
  };
  for (const Case& c : cases) {
    ProgrammingData data;
    data.Systems[1].SystemType = SystemTypeMotorola;
    GroupRecord& g = data.Groups[1];
    g.SizeCode = c.z;
    g.FleetNumber = c.fleet;
    g.UnitNumber = c.unit;
    g.Subfleet = c.subfleet;
    // EncodeBlock and DecodeBlock get the place directly, so neither a directory nor group counts
    // are needed; system 1 only has to have its type set.
    const BlockPlace place{15, BlockRole::Group, 1, 1};
    const RadioBlock block = EncodeBlock(data, place);
    EXPECT_EQ(BlockDigits(block).substr(0, 6), c.bytes) << "size code " << c.z << ", fleet " << c.fleet;
    // The subfleet is also stored by itself in byte 5, apart from its bits in the ID.
    EXPECT_EQ(block[5], HexDigitValue(c.subfleet[0])) << "size code " << c.z;

    ProgrammingData read;
    read.Systems[1].SystemType = SystemTypeMotorola;
    DecodeBlock(read, place, block);
    EXPECT_EQ(read.Groups[1].SizeCode, c.z);
    EXPECT_EQ(read.Groups[1].FleetNumber, c.fleetRead) << "size code " << c.z << ", fleet " << c.fleet;
    EXPECT_EQ(read.Groups[1].UnitNumber, c.unitRead) << "size code " << c.z << ", fleet " << c.fleet;
    EXPECT_EQ(read.Groups[1].Subfleet, c.subfleet) << "size code " << c.z << ", fleet " << c.fleet;
  }
}

}  // namespace
}  // namespace mz
