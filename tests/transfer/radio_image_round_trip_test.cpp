// Data -> image -> data: every field the image carries comes back, for each
// system kind and for a radio whose 110 memories are all in use.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "main/number_text.h"
#include "transfer/radio_image.h"

namespace mz {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Values are kept as text beside their names, so that a failed comparison prints which field
// differs.
void Add(Fields& f, const std::string& name, int value) { f.emplace_back(name, std::to_string(value)); }
void Add(Fields& f, const std::string& name, std::string_view value) { f.emplace_back(name, std::string(value)); }

// The fields of a system record that the image carries, by kind.
Fields Carried(const SystemRecord& r) {
  // Fields that a Read does not restore stay out of the list, such as TxInhibit, and TalkAroundKey
  // for MOTOROLA. Adding one of them would make the round trip fail.
  Fields f;
  Add(f, "SystemType", r.SystemType);
  Add(f, "SystemTag", r.SystemTag.view());
  Add(f, "GroupMemory", r.GroupMemory);
  Add(f, "BorderOffset", r.BorderOffset);
  Add(f, "EndOfTxTone", r.EndOfTxTone);
  Add(f, "TxTimeoutTimer", r.TxTimeoutTimer);
  Add(f, "TxTimeoutTime", r.TxTimeoutTime);
  Add(f, "ScanTiming", r.ScanTiming);
  // The branch follows the record's own type. A type read wrongly also changes the list, but it
  // shows first as a difference in SystemType.
  if (r.SystemType == SystemTypeConventional) {
    Add(f, "BusyLockOut", r.BusyLockOut);
    Add(f, "Monitor", r.Monitor);
    Add(f, "TalkAroundKey", r.TalkAroundKey);
    Add(f, "PhoneInterconnect", r.PhoneInterconnect);
    Add(f, "PhoneConnect", r.PhoneConnect().view());
    Add(f, "DisconnectCode", r.DisconnectCode.view());
  } else if (r.SystemType == SystemTypeMotorola) {
    Add(f, "FiveChannelRestriction", r.FiveChannelRestriction);
    Add(f, "QuickAccess", r.QuickAccess);
    Add(f, "BusyLockOut", r.BusyLockOut);
    Add(f, "TalkPermit", r.TalkPermit);
    Add(f, "PhoneInterconnect", r.PhoneInterconnect);
    Add(f, "FloatingSystem", r.FloatingSystem);
    Add(f, "FloatingGroup", r.FloatingGroup);
    for (int c = 1; c <= 10; ++c) Add(f, "Channel" + std::to_string(c), r.SystemChannels[c]);
    Add(f, "SystemId", r.SystemId.view());
    Add(f, "BusyScanHold", r.BusyScanHold);
    Add(f, "MotorolaStoredMark", r.MotorolaStoredMark);
    Add(f, "ConnectTone", r.ConnectTone);
  } else {
    Add(f, "Area", r.Area);
    Add(f, "TalkPermit", r.TalkPermit);
    Add(f, "TalkAroundKey", r.TalkAroundKey);
    Add(f, "InterconnectId", r.InterconnectId().view());
    Add(f, "FloatingSystem", r.FloatingSystem);
    Add(f, "FloatingGroup", r.FloatingGroup);
    for (int c = 1; c <= 20; ++c) {
      Add(f, "Channel" + std::to_string(c), r.SystemChannels[c]);
      Add(f, "Flags" + std::to_string(c), r.SystemChannelFlags[c]);
    }
    Add(f, "BusyCallBack", r.BusyCallBack);
    Add(f, "AutoTxOnFloatingSystem", r.AutoTxOnFloatingSystem);
    Add(f, "DisconnectCode", r.DisconnectCode.view());
    Add(f, "BlockDecodeTime", r.BlockDecodeTime());
    Add(f, "DataRate", r.DataRate);
  }
  return f;
}

// A group record does not say what kind of system it belongs to, so the caller passes the kind.
Fields Carried(const GroupRecord& r, int kind) {
  Fields f;
  Add(f, "Owner", r.Owner);
  Add(f, "GroupTag", r.GroupTag.view());
  if (kind == SystemTypeConventional) {
    Add(f, "FccChannel", r.FccChannel);
    Add(f, "Simplex", r.Simplex);
    Add(f, "RxToneKind", r.RxToneKind);
    Add(f, "TxToneKind", r.TxToneKind);
    Add(f, "RxTone", r.RxTone);
    Add(f, "TxTone", r.TxTone);
    Add(f, "ToneLockOut", r.ToneLockOut);
    Add(f, "SquelchTailElimination", r.SquelchTailElimination);
    Add(f, "AniTransmitSequence", r.AniTransmitSequence);
  } else if (kind == SystemTypeMotorola) {
    Add(f, "SizeCode", r.SizeCode);
    Add(f, "FleetNumber", r.FleetNumber.view());
    Add(f, "UnitNumber", r.UnitNumber.view());
    Add(f, "Subfleet", r.Subfleet.view());
    Add(f, "Failsoft", r.Failsoft.view());
  } else {
    Add(f, "TxId", r.TxId);
    Add(f, "Rx1Id", r.Rx1Id());
    Add(f, "Rx2Id", r.Rx2Id);
    Add(f, "Rx3Id", r.Rx3Id);
    Add(f, "StartBlockDecodeId", r.StartBlockDecodeId);
    Add(f, "EndBlockDecodeId", r.EndBlockDecodeId);
    Add(f, "HomeChannel", r.HomeChannel());
    Add(f, "GroupType", r.GroupType());
  }
  return f;
}

// An accepted FCC code, a different one for each n.
int Code(int n) { return RadioChannelToFcc(n % 720 + 1); }

// Only the low four bits count: 10 gives A, 16 gives 0 again.
std::string HexDigit(int value) { return std::string(1, "0123456789ABCDEF"[value & 15]); }

// A system of the kind with every carried field set (on) or cleared (off),
// the values away from the record's reset values where they can be.
SystemRecord MakeSystem(int type, int s, bool on) {
  SystemRecord r;
  const int b = on ? 1 : 0;
  r.SystemType = type;
  // For system 10 the text is S10ONTAG, which fills the eight characters of a tag exactly.
  r.SystemTag = "S" + NumberTextTrimmed(s) + (on ? "ONTAG" : "OFF");
  r.GroupMemory = 1 - b;
  r.BorderOffset = b;
  r.EndOfTxTone = b;
  r.TxTimeoutTimer = b;
  // With the timer off a Read gives 1, so no other time would come back. With it on, 200 + s stays
  // within a byte.
  r.TxTimeoutTime = on ? 200 + s : 1;
  // Must stay above 0, since a Read ignores a Scan Timing of 0 and would leave the old value
  // standing.
  r.ScanTiming = on ? 10 + s : 255;
  r.BusyLockOut = b;
  r.Monitor = b;
  r.TalkPermit = b;
  r.TalkAroundKey = b;
  r.PhoneInterconnect = b;
  if (type == SystemTypeConventional) {
    // The remainder keeps the last character a decimal digit: system 10 ends in 0 instead of the
    // letter A.
    r.PhoneConnect() = on ? "0123456789*#P" + HexDigit(s % 10) : "";
    r.DisconnectCode = on ? "*" : "0";
  } else if (type == SystemTypeMotorola) {
    r.TalkAroundKey = 0;
    r.FiveChannelRestriction = b;
    r.QuickAccess = 1 - b;
    r.FloatingSystem = on ? s : 0;
    // Floating system and group share one byte, four bits each, so 15 is the largest group number
    // that fits.
    r.FloatingGroup = on ? 15 : 0;
    // With options off, only the even places are filled, so empty and used places alternate. The
    // argument reaches at most 710, below the 720 at which Code() would start to repeat.
    for (int c = 1; c <= 10; ++c) r.SystemChannels[c] = on || c % 2 == 0 ? Code(70 * c + s) : 0;
    // Only the last two digits come back, and the third has two bits, hence 3 as its highest
    // value.
    r.SystemId = "00" + HexDigit(on ? 3 : 0) + HexDigit(s);
    r.BusyScanHold = b;
    r.MotorolaStoredMark = b;
    r.ConnectTone = on ? 7 : 0;
  } else {
    // A Read gives 0 for LTR whatever was set, and the field is not in the compared list.
    r.BusyLockOut = 0;
    r.Area = b;
    r.InterconnectId() = on ? NumberTextTrimmed(240 + s) : "";
    r.FloatingSystem = on ? 10 : 0;
    r.FloatingGroup = on ? s : 0;
    for (int c = 1; c <= 20; ++c) {
      const bool set = on || c % 3 == 0;
      r.SystemChannels[c] = set ? Code(35 * c + s) : 0;
      // Bit 1 goes with each used place, bit 2 with the even ones and bit 4 with every fourth:
      // with options on, place 1 has 1, place 2 has 3 and place 4 has 7. An empty place keeps 0.
      r.SystemChannelFlags[c] = set ? 1 | (c % 2 == 0 ? 2 : 0) | (c % 4 == 0 ? 4 : 0) : 0;
    }
    r.BusyCallBack = b;
    r.AutoTxOnFloatingSystem = b;
    r.DisconnectCode = on ? "#" : "9";
    r.BlockDecodeTime() = on ? 60 : 0;
    // Both ends of the accepted range. A rate outside it would be replaced while programming and
    // would not match the original.
    r.DataRate = on ? 41 : 1;
  }
  return r;
}

// Largest digit values the MOTOROLA group editor allows, by size code.
struct IdLimits {
  std::array<int, 3> fleet;
  std::array<int, 3> unit;
  int subfleet;
};
// The limits follow from the bits each digit has in the 16-bit ID. Size code 1 uses 3 + 3 + 4 for
// the fleet, 4 for the unit and 2 for the subfleet. Size codes 12 and 13 keep only the upper two
// bits or the top bit of the first fleet digit, hence 6 and 4. Entry 0 is a filler, so that a size
// code can be used as the index.
const IdLimits MotorolaLimits[15] = {
    {},
    {{7, 7, 15}, {0, 0, 15}, 3},  {{7, 0, 15}, {0, 3, 15}, 7},  {{7, 0, 7}, {0, 7, 15}, 7},
    {{7, 0, 0}, {1, 15, 15}, 15}, {{7, 3, 15}, {0, 1, 15}, 3},  {{7, 1, 15}, {0, 1, 15}, 7},
    {{7, 1, 15}, {0, 3, 15}, 3},  {{7, 0, 15}, {0, 7, 15}, 3},  {{7, 0, 7}, {0, 15, 15}, 3},
    {{7, 0, 3}, {0, 15, 15}, 7},  {{7, 0, 1}, {0, 15, 15}, 15}, {{6, 0, 0}, {3, 15, 15}, 15},
    {{4, 0, 0}, {7, 15, 15}, 15}, {{0, 0, 0}, {15, 15, 15}, 15},
};

// The step of 5 per place makes the digits differ, and the remainder keeps each within its limit.
// With limits 7, 7, 15 and n = 14 they are 14 % 8, 19 % 8 and 24 % 16, giving 638.
std::string Digits(const std::array<int, 3>& limits, int n) {
  std::string text;
  for (int i = 0; i < 3; ++i) text += HexDigit(limits[static_cast<std::size_t>(i)] == 0 ? 0 : (n + 5 * i) % (limits[static_cast<std::size_t>(i)] + 1));
  return text;
}

GroupRecord MakeGroup(int type, int s, int n) {
  GroupRecord g;
  g.Owner = s;
  g.GroupTag = "G" + NumberTextTrimmed(s) + "-" + NumberTextTrimmed(n);
  if (type == SystemTypeConventional) {
    // Every tone pair the radio knows, with and without squelch tail.
    const int pairs[7][3] = {{0, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 2, 0}, {3, 3, 0}, {3, 2, 0}, {2, 3, 0}};
    // Groups count from 1, so seven in a row go through the whole table once.
    const auto& pair = pairs[n % 7];
    g.FccChannel = Code(13 * n + s);
    g.Simplex = n % 2;
    g.RxToneKind = pair[0];
    g.TxToneKind = pair[1];
    g.SquelchTailElimination = pair[2];
    // The tone's range depends on its kind: up to 58 for CTCSS, up to 104 for DCS. With no tone it
    // has to be 1, because that is what the round trip expects back even over the 9 that Noise()
    // puts there.
    g.RxTone = pair[0] == 0 ? 1 : pair[0] == 1 ? 1 + (n * 5) % 58 : 1 + (n * 7) % 104;
    g.TxTone = pair[1] == 0 ? 1 : pair[1] == 1 ? 1 + (n * 3) % 58 : 1 + (n * 11) % 104;
    // Changes at half the pace of Simplex, so four groups in a row show each combination of the
    // two.
    g.ToneLockOut = (n / 2) % 2;
    g.AniTransmitSequence = n % 4;
  } else if (type == SystemTypeMotorola) {
    // Fourteen groups in a row meet each size code once, starting with 2 for n = 1 and reaching 1
    // at n = 14.
    const int z = 1 + n % 14;
    const IdLimits& limits = MotorolaLimits[z];
    g.SizeCode = z;
    std::string fleet = Digits(limits.fleet, n);
    // Two bits can carry only the even digits 0 to 6; an odd digit could not come back.
    if (z == 12) fleet[0] = "0246"[n % 4];
    // A single bit is left here, which stands for 0 or 4.
    if (z == 13) fleet[0] = "04"[n % 2];
    g.FleetNumber = fleet;
    // Uses n + 1 so that fleet and unit get different digits, and a mix-up of the two fields
    // shows.
    g.UnitNumber = Digits(limits.unit, n + 1);
    g.Subfleet = HexDigit(n % (limits.subfleet + 1));
    // Every third group has no Failsoft channel, which covers the empty form as well.
    g.Failsoft = n % 3 == 0 ? std::string() : NumberTextTrimmed(Code(n * 17));
  } else {
    g.TxId = 1 + (n * 7) % 250;
    g.Rx1Id() = 1 + (n * 3) % 250;
    // The optional IDs are left at 0 at different intervals, so that set and unset ones occur in
    // several mixtures.
    g.Rx2Id = n % 2 == 0 ? 0 : 250 - n;
    g.Rx3Id = n % 3 == 0 ? 0 : 100 + n;
    // Start and end of the block decode range are set or cleared together, with the start below
    // the end.
    g.StartBlockDecodeId = n % 4 == 0 ? 0 : n;
    g.EndBlockDecodeId = n % 4 == 0 ? 0 : 200 + n;
    g.HomeChannel() = n % 21;
    g.GroupType() = n % 2;
  }
  return g;
}

// Systems of the given types with the given numbers of groups, packed the
// way the editors leave them, and the counters that go with them.
ProgrammingData MakeRadio(const std::vector<int>& types, const std::vector<int>& groups, bool on) {
  ProgrammingData data;
  data.NumSystems = static_cast<int>(types.size());
  // Counts group slots across all systems, so the groups of each system directly follow those of
  // the one before.
  int slot = 0;
  int cost = 0;
  for (int s = 1; s <= data.NumSystems; ++s) {
    const int type = types[static_cast<std::size_t>(s - 1)];
    data.Systems[s] = MakeSystem(type, s, on);
    cost += SystemCost(type);
    const int n = groups[static_cast<std::size_t>(s - 1)];
    // Without groups the range stays as a new ProgrammingData has it; setting it would give a last
    // slot below the first.
    if (n > 0) {
      data.SystemGroupRange[s] = slot + 1;
      data.SystemGroupRange[s + 10] = slot + n;
    }
    for (int i = 1; i <= n; ++i) data.Groups[++slot] = MakeGroup(type, s, i);
  }
  data.NumGroups = slot;
  // Has to agree with what a Read works out: 110 less the systems' cost and one memory per group.
  data.FreeMemory = 110 - cost - slot;
  CommonDataRecord& c = data.CommonData;
  const int b = on ? 1 : 0;
  // The values are matched to the record's fields by position, so a change in the order of its
  // fields has to be repeated here and in Noise().
  c = CommonDataRecord{on ? 2 : 0, on ? 1 : 0, on ? 15 : 0, b, b, b, b, b, b, on ? 255 : 0, on ? 1 : 255,
                       b, 1 - b, on ? 3 : 0, on ? 200 : 0, on ? 9 : 0, on ? 8 : 0};
  // Memory m gets m + 6 characters, from 7 up to the full 16, so both padded and completely filled
  // fields are tried.
  for (int m = 1; m <= 10; ++m) data.DtmfMemories[m] = on ? std::string("0123456789*#P*#P").substr(0, static_cast<std::size_t>(m + 6)) : "";
  // Sixteen characters, the full width, which leaves no padding digit to mark the end.
  data.AniCode = on ? "P123456789*#0123" : "";
  return data;
}

// A configuration unlike every one above: a decoder that leaves a field alone
// shows up against it.
ProgrammingData Noise() {
  ProgrammingData data;
  // Goes over all records, not just those in use, so that it does not matter which ones the image
  // under test fills.
  for (SystemRecord& r : data.Systems) {
    r = MakeSystem(SystemTypeLtr, 9, true);
    // Changed after the LTR values were set, so that type and contents do not belong together and
    // a decoder relying on the old type is caught.
    r.SystemType = 1;
    r.ScanTiming = 99;
    r.TxTimeoutTime = 77;
    r.SystemTag = "NOISE";
    r.SystemId = "NOISE";
    r.DisconnectCode = "X";
    r.ConnectTone = 3;
    r.FiveChannelRestriction = 1;
    r.QuickAccess = 1;
    r.SystemChannels.Fill(777);
    r.SystemChannelFlags.Fill(6);
  }
  for (GroupRecord& g : data.Groups) {
    g = MakeGroup(SystemTypeLtr, 9, 5);
    g.Owner = 9;
    g.FccChannel = 999;
    g.Simplex = 7;
    g.RxToneKind = 3;
    g.TxToneKind = 1;
    g.RxTone = 9;
    g.TxTone = 9;
    g.ToneLockOut = 1;
    g.SquelchTailElimination = 1;
    g.AniTransmitSequence = 2;
    g.SizeCode = 7;
    g.FleetNumber = "XYZ";
    g.UnitNumber = "XYZ";
    g.Subfleet = "X";
    g.Failsoft = "XYZ";
  }
  // Mostly values that MakeRadio() never produces, so a field left untouched cannot match by
  // chance.
  data.CommonData = CommonDataRecord{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 5, 9, 9, 5};
  data.DtmfMemories.Fill("NOISE");
  data.AniCode = "NOISE";
  return data;
}

void ExpectRoundTrip(const ProgrammingData& original) {
  // Encoding can change its input, so the original stays aside as the measure for the comparison.
  ProgrammingData programmed = original;
  RadioMemory memory;
  EncodeImage(programmed, memory);
  // Decoding over a new ProgrammingData alone would hide a skipped field whose reset value happens
  // to be right. Over Noise() the same field keeps a foreign value and fails.
  for (const ProgrammingData& start : {ProgrammingData{}, Noise()}) {
    ProgrammingData read = start;
    ASSERT_EQ(DecodeImage(read, memory), DecodeResult::Continue);
    EXPECT_EQ(read.NumSystems, original.NumSystems);
    EXPECT_EQ(read.NumGroups, original.NumGroups);
    EXPECT_EQ(read.FreeMemory, original.FreeMemory);
    for (int s = 1; s <= original.NumSystems; ++s) {
      EXPECT_EQ(Carried(read.Systems[s]), Carried(original.Systems[s])) << "system " << s;
      EXPECT_EQ(read.SystemGroupRange[s], original.SystemGroupRange[s]) << "system " << s;
      EXPECT_EQ(read.SystemGroupRange[s + 10], original.SystemGroupRange[s + 10]) << "system " << s;
      // The test for g >= 1 keeps the loop from using slot 0 when a system has no range set.
      for (int g = original.SystemGroupRange[s]; g >= 1 && g <= original.SystemGroupRange[s + 10]; ++g) {
        // Taken from the original, so both records are listed by the same fields even if the type
        // was read wrongly.
        const int kind = original.Systems[s].SystemType;
        EXPECT_EQ(Carried(read.Groups[g], kind), Carried(original.Groups[g], kind)) << "group " << g;
      }
    }
    EXPECT_EQ(read.CommonData, original.CommonData);
    EXPECT_EQ(read.DtmfMemories, original.DtmfMemories);
    EXPECT_EQ(read.AniCode, original.AniCode);
  }
}

TEST(RadioImageRoundTrip, EachSystemKind) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "options on" : "options off");
    {
      SCOPED_TRACE("CONVENTIONAL");
      // Fourteen groups go through the seven tone pairs twice.
      ExpectRoundTrip(MakeRadio({SystemTypeConventional}, {14}, on));
    }
    {
      SCOPED_TRACE("MOTOROLA");
      // Twenty-eight groups meet each of the fourteen size codes twice.
      ExpectRoundTrip(MakeRadio({SystemTypeMotorola}, {28}, on));
    }
    {
      SCOPED_TRACE("LTR");
      ExpectRoundTrip(MakeRadio({SystemTypeLtr}, {9}, on));
    }
  }
}

TEST(RadioImageRoundTrip, FullRadioUsesAll110Memories) {
  // Four CONVENTIONAL systems at 1, three MOTOROLA at 2 and three LTR at 4 cost 22 memories; the
  // 88 groups take the rest.
  const std::vector<int> types{0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
  const std::vector<int> groups{9, 9, 9, 9, 9, 9, 9, 9, 9, 7};
  const ProgrammingData radio = MakeRadio(types, groups, true);
  ASSERT_EQ(radio.FreeMemory, 0);
  ProgrammingData programmed = radio;
  const std::vector<BlockPlace> places = ProgramPlaces(programmed);
  // Twelve head blocks, one block for each of the 110 memories, and the two closing blocks.
  ASSERT_EQ(places.size(), 12u + 110u + 2u);
  EXPECT_EQ(places[12].Block, 13);
  EXPECT_EQ(places[121].Block, 122);  // the protection area is overwritten
  EXPECT_EQ(places[122].Block, 123);
  ExpectRoundTrip(radio);
}

TEST(RadioImageRoundTrip, ReadFollowsTheDirectory) {
  // One LTR system with two groups is read as blocks 1-12, 13-16, 17-18, 123.
  ProgrammingData data = MakeRadio({SystemTypeLtr}, {2}, true);
  RadioMemory memory;
  EncodeImage(data, memory);
  ProgrammingData read;
  // MemoryPlaces() works from the decoded directory, so the head blocks have to come first; a new
  // ProgrammingData has no systems to list.
  for (const BlockPlace& place : HeadPlaces()) DecodeBlock(read, place, memory[place.Block]);
  const std::vector<SystemPlaces> systems = MemoryPlaces(read);
  ASSERT_EQ(systems.size(), 1u);
  std::vector<int> own, groups;
  for (const BlockPlace& p : systems[0].Own) own.push_back(p.Block);
  for (const BlockPlace& p : systems[0].Groups) groups.push_back(p.Block);
  EXPECT_EQ(own, (std::vector<int>{13, 14, 15, 16}));
  EXPECT_EQ(groups, (std::vector<int>{17, 18}));
  // The place also names system 1 and its group slot 2, which is what DecodeBlock goes by to find
  // the record.
  EXPECT_EQ(systems[0].Groups[1], (BlockPlace{18, BlockRole::Group, 1, 2}));
  EXPECT_EQ(GroupMemoryPlace().Block, 123);
}

}  // namespace
}  // namespace mz
