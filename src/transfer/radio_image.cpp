/*
 * Translates the configuration in the shared data into the radio's 16-byte memory blocks and back.
 * The layout functions list which block holds what as places, and EncodeBlock and DecodeBlock
 * choose the right conversion from a place's role. Systems and their groups follow each other
 * without gaps, so a block's meaning depends on the types and group counts of the systems before
 * it. For that reason decoding must start with the directory blocks in order: they rebuild the
 * system count, types and group ranges that the later layout and decoders rely on. Small helpers
 * for bytes, words and digits are shared by both directions, which keeps each encoder and its
 * decoder on the same byte positions.
 */
#include "transfer/radio_image.h"

#include <algorithm>

#include "main/number_text.h"

namespace mz {

namespace {

constexpr std::string_view HexDigits = "0123456789ABCDEF";

// ---- Writing bytes and digits into a block ----

void PutByte(RadioBlock& block, int at, int value) { block[static_cast<std::size_t>(at)] = Hex2Byte(value); }

// High byte first, as WordAt reads it back. Two bytes are written, so at may be 14 at most.
void PutWord(RadioBlock& block, int at, std::uint16_t word) {
  block[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(word >> 8);
  block[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>(word & 0xFF);
}

// Digits into the block from byte at on, high digit of each byte first. A
// character that is not a hexadecimal digit (a stray letter in a DTMF text)
// becomes 0, so the line to the radio always carries 32 real digits.
void PutDigits(RadioBlock& block, int at, std::string_view digits) {
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::size_t byte = static_cast<std::size_t>(at) + i / 2;
    // Digits beyond the end of the block are dropped instead of being written past it.
    if (byte >= block.size()) break;
    const auto nibble = static_cast<std::uint8_t>(HexDigitValue(digits[i]));
    // Only one half of the byte is replaced and the other is kept, so an odd number of digits
    // leaves the last low digit as it was. "B5" at byte 7 gives B5h there.
    block[byte] = (i % 2 == 0) ? static_cast<std::uint8_t>((block[byte] & 0x0F) | (nibble << 4))
                               : static_cast<std::uint8_t>((block[byte] & 0xF0) | nibble);
  }
}

void PutTag(RadioBlock& block, std::string_view tag) { PutDigits(block, 8, TagHex(tag)); }

// Both ends are included: 8 to 15 fills eight bytes.
void FillBytes(RadioBlock& block, int from, int to, std::uint8_t value) {
  for (int i = from; i <= to; ++i) block[static_cast<std::size_t>(i)] = value;
}

// ---- Reading bytes and digits out of a block ----

int ByteAt(const RadioBlock& block, int at) { return block[static_cast<std::size_t>(at)]; }
// High byte first: 12h followed by 34h gives 1234h.
int WordAt(const RadioBlock& block, int at) { return ByteAt(block, at) * 256 + ByteAt(block, at + 1); }
int HighDigit(int byte) { return byte >> 4; }
int LowDigit(int byte) { return byte & 0x0F; }

// The digits of bytes from..to as text.
std::string DigitsOf(const RadioBlock& block, int from, int to) {
  std::string digits;
  for (int i = from; i <= to; ++i) {
    digits += HexDigits[static_cast<std::size_t>(HighDigit(ByteAt(block, i)))];
    digits += HexDigits[static_cast<std::size_t>(LowDigit(ByteAt(block, i)))];
  }
  return digits;
}

std::string OneDigit(int value) { return std::string(1, HexDigits[static_cast<std::size_t>(value & 0x0F)]); }

// The tag of bytes 8-15. A control character (CR, LF, 1Ah, ...) in a tag
// would split or end a line of a data file saved from it, and reach the
// printer as a command; it is kept as a blank.
FixedText<8> TagOf(const RadioBlock& block) {
  std::string tag;
  for (int i = 8; i <= 15; ++i) {
    const int code = ByteAt(block, i);
    tag += code < 0x20 ? ' ' : static_cast<char>(code);
  }
  return FixedText<8>(tag);
}

int Bit(int value, int mask) { return (value & mask) != 0 ? 1 : 0; }

// A channel from the low three digits of a two-byte field: FFF is blank (0).
int ChannelOf(int word) {
  // The top digit may carry flags, so it is masked off before the test for a blank. The image
  // stores the index less one: 0004h means radio channel index 5.
  const int low = word & 0x0FFF;
  return low == 0x0FFF ? 0 : RadioChannelToFcc(low + 1);
}

// A channel as the image stores it: the radio channel index less one.
int ChannelIndexLessOne(int code) { return FccToRadioChannel(code) - 1; }

// ---- Directory ----

struct Entry {
  // Both are full addresses, 10h for each block, and end is the address of the system's last
  // block, not the one after it.
  int start = 0;
  int end = 0;
};

// The running block addresses of systems 1..s: start and end of system s.
Entry DirectoryAddresses(const ProgrammingData& data, int s) {
  // Starts one block below the first system, so that the loop's step of 10h puts system 1 at 100h.
  // A conventional system with three groups then runs from 100h to 130h, and the next system
  // starts at 140h. The sum runs from system 1 because each start depends on the sizes of all the
  // systems before it.
  Entry entry{0x00F0, 0x00F0};
  for (int t = 1; t <= s; ++t) {
    const SystemRecord& system = data.Systems[t];
    entry.start = entry.end + 0x10;
    entry.end = entry.start;
    if (system.SystemType == SystemTypeMotorola) {
      entry.end += 0x10;
    } else if (system.SystemType != SystemTypeConventional) {
      // Four blocks belong to an LTR system itself: the one at start and three more. These steps
      // must agree with SystemBlockCount, or the directory would point at the wrong blocks.
      entry.end += 0x30;
    }
    entry.end += 0x10 * SystemGroupCount(data, t);
  }
  return entry;
}

void EncodeDirectoryEntry(const ProgrammingData& data, int s, RadioBlock& block, int at) {
  // An unused entry is six bytes of FFh and two zeros. DecodeDirectoryEntry recognises it by those
  // six bytes.
  if (s > data.NumSystems) {
    FillBytes(block, at, at + 5, 0xFF);
    block[static_cast<std::size_t>(at + 6)] = 0x00;
    block[static_cast<std::size_t>(at + 7)] = 0x00;
    return;
  }
  const SystemRecord& system = data.Systems[s];
  const bool conventional = system.SystemType == SystemTypeConventional;
  const bool motorola = system.SystemType == SystemTypeMotorola;
  const bool ltr = !conventional && !motorola;
  const Entry entry = DirectoryAddresses(data, s);
  // Dropping the last digit makes the address fit a byte: 130h is stored as 13h.
  PutByte(block, at + 0, entry.start / 16);
  PutByte(block, at + 1, entry.end / 16);

  // The high digit gives the type and the low digit its variant. A MOTOROLA system without the
  // five-channel restriction but with quick access gives 13h.
  int kind = 0x00;
  if (motorola) {
    if (system.FiveChannelRestriction > 0) {
      kind = system.QuickAccess == 0 ? 0x10 : 0x11;
    } else {
      kind = system.QuickAccess == 0 ? 0x12 : 0x13;
    }
  } else if (ltr) {
    kind = system.Area == 0 ? 0x20 : 0x21;
  }
  PutByte(block, at + 2, kind);

  // BorderOffset goes in as bit 0 without a test, so it has to be 0 or 1. Bit 40h has two
  // meanings, Monitor for a conventional system and TalkPermit for the others; the decoder picks
  // the field by type as well.
  int options = system.BorderOffset;
  if (system.EndOfTxTone > 0) options |= 0x02;
  if (system.TxTimeoutTimer > 0) options |= 0x04;
  if (system.TxInhibit > 0) options |= 0x10;
  if (system.BusyLockOut > 0 && !ltr) options |= 0x20;
  if ((conventional && system.Monitor > 0) || (!conventional && system.TalkPermit > 0)) options |= 0x40;
  if (system.TalkAroundKey > 0 && !motorola) options |= 0x80;
  PutByte(block, at + 3, options);

  if (!ltr) {
    PutByte(block, at + 4, system.PhoneInterconnect == 0 ? 0xFF : 0x00);
  } else {
    // For LTR this byte is the interconnect number itself, with FFh for none; for the other types
    // it is just an on/off mark.
    const int id = TextValue(system.InterconnectId().view());
    PutByte(block, at + 4, id == 0 ? 0xFF : id);
  }

  if (conventional || system.FloatingSystem == 0) {
    PutByte(block, at + 5, 0xFF);
  } else {
    // System in the high digit, group in the low one: system 3 with group 5 gives 35h. The group
    // must not exceed 15, or it would change the system digit.
    PutByte(block, at + 5, (system.FloatingSystem * 16) | system.FloatingGroup);
  }
  PutByte(block, at + 6, system.TxTimeoutTimer > 0 ? system.TxTimeoutTime : 0);
  PutByte(block, at + 7, system.ScanTiming > 0 ? system.ScanTiming : 0);
}

// One directory entry back into system s. The decoding keeps the counts
// within the radio: an entry after an empty one, or a system that no longer
// fits in the memories left, ends the directory; a group count below 0 or
// beyond the memories and slots left is cut to what is left.
void DecodeDirectoryEntry(ProgrammingData& data, int s, const RadioBlock& block, int at) {
  bool empty = true;
  for (int i = at; i <= at + 5; ++i) {
    if (ByteAt(block, i) != 0xFF) empty = false;
  }
  const int kind = ByteAt(block, at + 2);
  // A high digit of 1 means MOTOROLA, and any other value except 00h is taken as LTR.
  const int type = kind == 0x00 ? SystemTypeConventional : HighDigit(kind) == 1 ? SystemTypeMotorola : SystemTypeLtr;
  // NumSystems grows only with accepted entries. If system 3 is refused it stays at 2, so system 4
  // fails the comparison with 3 and is refused too; the systems kept are therefore numbered
  // without gaps.
  if (empty || data.NumSystems != s - 1 || SystemCost(type) > data.FreeMemory) {
    ResetSystemRecord(data, s);
    return;
  }

  SystemRecord& system = data.Systems[s];
  data.NumSystems += 1;
  system.SystemType = type;
  data.FreeMemory -= SystemCost(type);
  if (type == SystemTypeMotorola) {
    switch (LowDigit(kind)) {
      case 0: system.FiveChannelRestriction = 1, system.QuickAccess = 0; break;
      case 1: system.FiveChannelRestriction = 1, system.QuickAccess = 1; break;
      case 2: system.FiveChannelRestriction = 0, system.QuickAccess = 0; break;
      case 3: system.FiveChannelRestriction = 0, system.QuickAccess = 1; break;
      default: break;
    }
  } else if (type == SystemTypeLtr) {
    system.Area = LowDigit(kind) == 0 ? 0 : 1;
  }

  // The difference counts the blocks after the first one, so the further blocks of the system
  // itself are taken off. An LTR system from 10h to 18h has 8 - 3 = 5 groups.
  int groups = ByteAt(block, at + 1) - ByteAt(block, at + 0);
  if (type == SystemTypeMotorola) groups -= 1;
  if (type == SystemTypeLtr) groups -= 3;
  // The upper limit cannot be negative, as clamp needs: NumGroups never passes MaxGroups here, and
  // the cost just subtracted was checked against FreeMemory.
  groups = std::clamp(groups, 0, std::min(MaxGroups - data.NumGroups, data.FreeMemory));
  // First slot at s, last slot at s + MaxSystems of the same array. Without groups the last is one
  // below the first, which SystemGroupCount turns into 0.
  data.SystemGroupRange[s] = data.NumGroups + 1;
  data.NumGroups += groups;
  data.SystemGroupRange[s + MaxSystems] = data.NumGroups;
  data.FreeMemory -= groups;

  const int options = ByteAt(block, at + 3);
  system.BorderOffset = options & 1;
  system.EndOfTxTone = Bit(options, 0x02);
  system.TxTimeoutTimer = Bit(options, 0x04);
  // Where the type has no such option the field is set to 0, so that no value from the previous
  // configuration remains.
  system.BusyLockOut = type == SystemTypeLtr ? 0 : Bit(options, 0x20);
  if (type == SystemTypeConventional) {
    system.Monitor = Bit(options, 0x40);
  } else {
    system.TalkPermit = Bit(options, 0x40);
  }
  system.TalkAroundKey = type == SystemTypeMotorola ? 0 : Bit(options, 0x80);

  const int interconnect = ByteAt(block, at + 4);
  if (type != SystemTypeLtr) {
    system.PhoneInterconnect = interconnect == 0xFF ? 0 : 1;
  } else {
    system.InterconnectId() = interconnect == 0xFF ? std::string() : NumberTextTrimmed(interconnect);
  }

  const int floating = ByteAt(block, at + 5);
  // A floating system above 10 names no system; it would index past the
  // system tables in the editors' checks, so it reads as none.
  if (floating == 0xFF || HighDigit(floating) > MaxSystems) {
    system.FloatingSystem = 0;
    system.FloatingGroup = 0;
  } else {
    system.FloatingSystem = HighDigit(floating);
    system.FloatingGroup = LowDigit(floating);
  }

  // With the timer off the encoder stores 0 as the time; the record then gets 1 instead.
  system.TxTimeoutTime = system.TxTimeoutTimer == 0 ? 1 : ByteAt(block, at + 6);
  if (system.ScanTiming > 0) system.ScanTiming = ByteAt(block, at + 7);
}

// ---- Common data, DTMF and ANI ----

RadioBlock EncodeCommonData(const ProgrammingData& data) {
  // Bytes 0 to 8 hold the timings and flags, and 14 and 15 the home system and group.
  // DecodeCommonData must use the same positions and bits.
  const CommonDataRecord& common = data.CommonData;
  RadioBlock block{};
  PutByte(block, 0, common.PttHoldTime);
  PutByte(block, 1, common.AniTiming);
  PutByte(block, 2, common.FirstDigitDelay);
  PutByte(block, 3, 0x10);
  PutByte(block, 4, common.SystemTagTimer);
  PutByte(block, 5, common.RxScanResumeDelay);
  PutByte(block, 6, common.TxScanResumeDelay);
  // ScanFunction itself supplies bit 0 and so has to be 0 or 1; the other switches are each tested
  // and given their own bit.
  int flags = common.ScanFunction;
  if (common.Interconnect == 0) flags |= 0x02;  // the radio's bit is set for "off"
  if (common.ScanRevert > 0) flags |= 0x04;
  if (common.TxScanRevert > 0) flags |= 0x08;
  if (common.AlertTone > 0) flags |= 0x10;
  if (common.PhoneTimeoutTimer > 0) flags |= 0x20;
  if (common.AutoInterconnect > 0) flags |= 0x40;
  if (common.FailsoftAlert > 0) flags |= 0x80;
  PutByte(block, 7, flags);
  // A timer outside 0-6 (from a hand-edited file) is taken at the nearest end
  // of the table rather than reading outside it.
  PutByte(block, 8, ScanIntervalValues[std::clamp(common.ScanIntervalTimer, 0, 6) + 1]);
  FillBytes(block, 9, 13, 0xFF);
  // The record uses 0 for no home system or group, while the image uses FFh.
  PutByte(block, 14, common.HomeSystem == 0 ? 0xFF : common.HomeSystem);
  PutByte(block, 15, common.HomeGroup == 0 ? 0xFF : common.HomeGroup);
  return block;
}

void DecodeCommonData(ProgrammingData& data, const RadioBlock& block) {
  CommonDataRecord& common = data.CommonData;
  common.PttHoldTime = ByteAt(block, 0);
  // The ANI timing indexes a table of 9 entries: a larger byte is taken as
  // the last entry.
  common.AniTiming = std::min(ByteAt(block, 1), 8);
  common.FirstDigitDelay = ByteAt(block, 2);
  common.SystemTagTimer = ByteAt(block, 4);
  common.RxScanResumeDelay = ByteAt(block, 5);
  common.TxScanResumeDelay = ByteAt(block, 6);
  const int flags = ByteAt(block, 7);
  common.ScanFunction = flags & 1;
  // The stored bit is inverted compared with the record: bit set means Interconnect 0.
  common.Interconnect = Bit(flags, 0x02) == 1 ? 0 : 1;
  common.ScanRevert = Bit(flags, 0x04);
  common.TxScanRevert = Bit(flags, 0x08);
  common.AlertTone = Bit(flags, 0x10);
  common.PhoneTimeoutTimer = Bit(flags, 0x20);
  common.AutoInterconnect = Bit(flags, 0x40);
  common.FailsoftAlert = Bit(flags, 0x80);
  // 0, 10, ..., 60 seconds give 0-6; an interval between the seven values is
  // taken as the one below it, and anything above 60 as 60 seconds.
  common.ScanIntervalTimer = std::min(ByteAt(block, 8) / 10, 6);
  const int home = ByteAt(block, 14);
  // A home system above 10 names no system (and would index past the group
  // ranges in the program's checks): none.
  common.HomeSystem = (home == 0xFF || home > MaxSystems) ? 0 : home;
  common.HomeGroup = ByteAt(block, 15) == 0xFF ? 0 : ByteAt(block, 15);
}

// The first DTMF block pairs memory 1 with the ANI code. The later ones hold two memories each,
// numbered from the block: k = 9 gives memories 3 and 4. Each text takes 16 digits, that is eight
// bytes.
RadioBlock EncodeDtmf(const ProgrammingData& data, int k) {
  RadioBlock block{};
  if (k == FirstDtmfBlock) {
    PutDigits(block, 0, DigitNibbles(data.DtmfMemories[1].view(), 16));
    PutDigits(block, 8, DigitNibbles(data.AniCode.view(), 16));
  } else {
    const int first = 2 * (k - 8) + 1;
    PutDigits(block, 0, DigitNibbles(data.DtmfMemories[first].view(), 16));
    PutDigits(block, 8, DigitNibbles(data.DtmfMemories[first + 1].view(), 16));
  }
  return block;
}

void DecodeDtmf(ProgrammingData& data, int k, const RadioBlock& block) {
  // From the first block only the ANI code is taken; the copy of memory 1 beside it is not read.
  if (k == FirstDtmfBlock) {
    data.AniCode = DigitText(DigitsOf(block, 8, 15), 16);
  } else {
    const int first = 2 * (k - 8) + 1;
    data.DtmfMemories[first] = DigitText(DigitsOf(block, 0, 7), 16);
    data.DtmfMemories[first + 1] = DigitText(DigitsOf(block, 8, 15), 16);
  }
}

// ---- Systems ----

std::string DisconnectDigit(const SystemRecord& system) {
  // The code goes in the low digit, under a fixed B in the high one. A blank code gives BBh, whose
  // low digit reads back as a blank.
  return "B" + DigitNibbles(system.DisconnectCode.view(), 1);
}

// DecodeSystem inverts this table by trying tones 0 to 7, so the eight values must stay different
// from each other. Any tone outside 1 to 7 gets the value of tone 0.
int MotorolaConnectToneByte(int tone) {
  switch (tone) {
    case 1: return 0x09;
    case 2: return 0x0C;
    case 3: return 0x0F;
    case 4: return 0x13;
    case 5: return 0x17;
    case 6: return 0x1B;
    case 7: return 0x1E;
    default: return 0x06;
  }
}

// The System ID's last two characters as a hexadecimal number.
int SystemIdValue(std::string_view id) {
  std::string text = TrimRight(id);
  // "002F" is cut to "2F" and gives 47. A character that is not an upper-case hexadecimal digit
  // counts as 0.
  if (text.size() > 2) text = text.substr(text.size() - 2);
  int value = 0;
  for (char c : text) value = value * 16 + HexDigitValue(c);
  return value;
}

// The top digit carries the flags and the other three the channel. A channel with index 5 and both
// flags set gives E004h: 8 + 4 + 2 in front, index less one behind.
std::uint16_t LtrChannelWord(const SystemRecord& system, int k) {
  const int channel = system.SystemChannels[k];
  // An unused position ends in FFF, which ChannelOf reads back as channel 0.
  if (channel <= 0) return 0x1FFF;
  const int flags = system.SystemChannelFlags[k];
  int high = 8;
  if ((flags & 2) != 0) high += 4;  // Interconnect
  if ((flags & 4) != 0) high += 2;  // Network
  return static_cast<std::uint16_t>((high << 12) | (Hex4Word(ChannelIndexLessOne(channel)) & 0x0FFF));
}

// part counts the system's own blocks from 1: one for conventional, two for MOTOROLA, four for
// LTR. The data is not const because an invalid data rate is corrected in the record while it is
// encoded.
RadioBlock EncodeSystem(ProgrammingData& data, int s, int part) {
  SystemRecord& system = data.Systems[s];
  RadioBlock block{};
  if (system.SystemType == SystemTypeConventional) {
    PutDigits(block, 0, DigitNibbles(system.PhoneConnect().view(), 14));
    PutDigits(block, 7, DisconnectDigit(system));
    PutTag(block, system.SystemTag.view());
  } else if (system.SystemType == SystemTypeMotorola) {
    if (part == 1) {
      // Eight channel words fill the whole first block, so channels 9 and 10 go to the start of
      // the second.
      for (int c = 1; c <= 8; ++c) PutWord(block, 2 * (c - 1), Hex4Word(ChannelIndexLessOne(system.SystemChannels[c])));
    } else {
      PutWord(block, 0, Hex4Word(ChannelIndexLessOne(system.SystemChannels[9])));
      PutWord(block, 2, Hex4Word(ChannelIndexLessOne(system.SystemChannels[10])));
      PutByte(block, 4, 0x00);
      PutByte(block, 5, 0x01);
      // The ID belongs in the low six bits, because 40h and 80h are added to it as marks and the
      // decoder separates the three with masks.
      int id = SystemIdValue(system.SystemId.view());
      if (system.BusyScanHold > 0) id += 0x40;
      if (system.MotorolaStoredMark > 0) id += 0x80;
      PutByte(block, 6, id);
      PutByte(block, 7, MotorolaConnectToneByte(system.ConnectTone));
      PutTag(block, system.SystemTag.view());
    }
  } else {
    if (part <= 3) {
      // Parts 1 to 3 hold channels 1-8, 9-16 and 17-20. The last part uses only eight bytes for
      // its four channels, so the rest is filled with FFh.
      const int first = 8 * (part - 1) + 1;
      const int last = std::min(first + 7, 20);
      for (int c = first; c <= last; ++c) PutWord(block, 2 * (c - first), LtrChannelWord(system, c));
      if (part == 3) FillBytes(block, 8, 15, 0xFF);
    } else {
      // Bits 2 to 7 are set whatever the record holds; bit 0 is BusyCallBack and bit 1 the
      // floating system option.
      int options = system.BusyCallBack | 0xFC;
      if (system.AutoTxOnFloatingSystem > 0) options |= 0x02;
      PutByte(block, 0, options);
      PutDigits(block, 1, DisconnectDigit(system));
      PutByte(block, 2, system.BlockDecodeTime());
      // The rate is an index from 1 to 41 and is stored reversed: 1 gives 187 and 41 gives 147.
      // Anything outside becomes 21, and the decoder falls back to the same value.
      if (system.DataRate < 1 || system.DataRate > 41) system.DataRate = 21;
      PutByte(block, 3, 188 - system.DataRate);
      FillBytes(block, 4, 7, 0xFF);
      PutTag(block, system.SystemTag.view());
    }
  }
  return block;
}

// Chooses the form by the record's SystemType, not by anything in the block, so the system's
// directory entry has to be decoded first.
void DecodeSystem(ProgrammingData& data, int s, int part, const RadioBlock& block) {
  SystemRecord& system = data.Systems[s];
  if (system.SystemType == SystemTypeConventional) {
    system.PhoneConnect() = DigitText(DigitsOf(block, 0, 6), 14);
    system.DisconnectCode = DigitText(OneDigit(LowDigit(ByteAt(block, 7))), 1);
    system.SystemTag = TagOf(block);
  } else if (system.SystemType == SystemTypeMotorola) {
    if (part == 1) {
      for (int c = 1; c <= 8; ++c) system.SystemChannels[c] = ChannelOf(WordAt(block, 2 * (c - 1)));
    } else {
      system.SystemChannels[9] = ChannelOf(WordAt(block, 0));
      system.SystemChannels[10] = ChannelOf(WordAt(block, 2));
      const int id = ByteAt(block, 6);
      // The ID comes back as four digits, 2Fh as "002F"; SystemIdValue uses the last two of them
      // when the system is written again.
      system.SystemId = Hex4(id & 0x3F);
      system.BusyScanHold = Bit(id, 0x40);
      system.MotorolaStoredMark = Bit(id, 0x80);
      // Searches the encoder's table for the byte. If no tone matches, ConnectTone keeps its
      // present value.
      for (int tone = 0; tone <= 7; ++tone) {
        if (MotorolaConnectToneByte(tone) == ByteAt(block, 7)) system.ConnectTone = tone;
      }
      system.SystemTag = TagOf(block);
    }
  } else {
    if (part <= 3) {
      const int first = 8 * (part - 1) + 1;
      const int last = std::min(first + 7, 20);
      for (int c = first; c <= last; ++c) {
        const int word = WordAt(block, 2 * (c - first));
        const int high = word >> 12;
        int flags = 0;
        if ((high & 8) != 0) flags |= 1;
        if ((high & 4) != 0) flags |= 2;
        if ((high & 2) != 0) flags |= 4;
        system.SystemChannels[c] = ChannelOf(word);
        // An unused position gets no flags, even if its top digit had some.
        system.SystemChannelFlags[c] = system.SystemChannels[c] == 0 ? 0 : flags;
      }
    } else {
      const int options = ByteAt(block, 0);
      system.BusyCallBack = options & 1;
      system.AutoTxOnFloatingSystem = Bit(options, 0x02);
      system.DisconnectCode = DigitText(OneDigit(LowDigit(ByteAt(block, 1))), 1);
      system.BlockDecodeTime() = ByteAt(block, 2);
      data.SystemReadFlags[s] = 1;
      system.DataRate = 188 - ByteAt(block, 3);
      if (system.DataRate < 1 || system.DataRate > 41) system.DataRate = 21;
      system.SystemTag = TagOf(block);
    }
  }
}

// ---- Groups ----

int AniSequenceSwapped(int sequence) {
  // Swapping 1 and 2 is its own inverse, so encoding and decoding both call this.
  if (sequence == 1) return 2;
  if (sequence == 2) return 1;
  return sequence;
}

// The result is the high digit of the option byte, which DecodeGroup splits up again. A pair not
// listed, such as kind 1 with kind 2, gives 0 and reads back as no tones. Squelch tail elimination
// has a code only when both kinds are 1.
int TonePairCode(const GroupRecord& group) {
  const int rx = group.RxToneKind;
  const int tx = group.TxToneKind;
  if (rx == 2 && tx == 2) return 0x10;
  if (rx == 3 && tx == 3) return 0x20;
  if (rx == 3 && tx == 2) return 0x30;
  if (rx == 2 && tx == 3) return 0x40;
  if (rx == 1 && tx == 1) return group.SquelchTailElimination != 0 ? 0x60 : 0x50;
  return 0;
}

// 0 means no ID in the record and FFh means none in the image; LtrIdOf is the way back.
int LtrIdByte(int id) { return id == 0 ? 0xFF : Hex2Byte(FccToRadioChannel(id)); }

int LtrIdOf(int byte) { return byte == 0xFF ? 0 : RadioChannelToFcc(byte); }

// The two ID bytes of a MOTOROLA group, each computed on its own (a digit
// too large for its place spills into the neighbour as the shifts give).
std::array<int, 2> MotorolaIdBytes(int z, const std::array<int, 3>& f, const std::array<int, 3>& u, int s) {
  // Each size code divides the 16 bits differently between fleet, subfleet and unit. With code 4,
  // fleet digit 3, subfleet 5 and unit 1, 2, 3 the first byte is 60h + 0Ah + 1 = 6Bh and the
  // second 23h. A change to a row needs the same change in MotorolaIdFields.
  const int f1 = f[0], f2 = f[1], f3 = f[2];
  const int u1 = u[0], u2 = u[1], u3 = u[2];
  switch (z) {
    case 1: return {f1 << 5 | f2 << 2 | (f3 & 0x0C) >> 2, (f3 & 3) << 6 | s << 4 | u3};
    case 2: return {f1 << 5 | f3 << 1 | (s & 4) >> 2, (s & 3) << 6 | u2 << 4 | u3};
    case 3: return {f1 << 5 | f3 << 2 | (s & 6) >> 1, (s & 1) << 7 | u2 << 4 | u3};
    case 4: return {f1 << 5 | s << 1 | u1, u2 << 4 | u3};
    case 5: return {f1 << 5 | f2 << 3 | (f3 & 0x0E) >> 1, (f3 & 1) << 7 | s << 5 | u2 << 4 | u3};
    case 6: return {f1 << 5 | f2 << 4 | f3, s << 5 | u2 << 4 | u3};
    case 7: return {f1 << 5 | f2 << 4 | f3, s << 6 | u2 << 4 | u3};
    case 8: return {f1 << 5 | f3 << 1 | (s & 2) >> 1, (s & 1) << 7 | u2 << 4 | u3};
    case 9: return {f1 << 5 | f3 << 2 | s, u2 << 4 | u3};
    case 10: return {f1 << 5 | f3 << 3 | s, u2 << 4 | u3};
    case 11: return {f1 << 5 | f3 << 4 | s, u2 << 4 | u3};
    case 12: return {(f1 / 2) << 6 | s << 2 | u1, u2 << 4 | u3};
    case 13: return {(f1 / 4) << 7 | s << 3 | u1, u2 << 4 | u3};
    case 14: return {s << 4 | u1, u2 << 4 | u3};
    default:
      // A group without a size code has no ID; the radio still gets a whole
      // block (the data check keeps such a group from being programmed).
      return {0xFF, 0xFF};
  }
}

// One field of a 16-bit ID: the bits from shift up to (not including) top.
int IdField(int w, int shift, int top) { return (w >> shift) & ((1 << (top - shift)) - 1); }

// Digits that a size code does not use stay 0, so they show up as zeros in the fleet and unit
// texts.
struct MotorolaId {
  std::array<int, 3> fleet{};
  std::array<int, 3> unit{};
  int subfleet = 0;
};

// The way back from the 16-bit ID by size code. Size codes 12 and 13 keep
// only the block pair or quad of the first fleet digit; the editor holds
// that digit as the first block of the pair (0, 2, 4, 6) or quad (0, 4), so
// the bits are multiplied back.
MotorolaId MotorolaIdFields(int z, int w) {
  MotorolaId id;
  // These names are references into id, so the assignments in the cases fill the result directly.
  auto& [f1, f2, f3] = id.fleet;
  auto& [u1, u2, u3] = id.unit;
  int& s = id.subfleet;
  switch (z) {
    case 1: f1 = IdField(w, 13, 16), f2 = IdField(w, 10, 13), f3 = IdField(w, 6, 10), s = IdField(w, 4, 6), u3 = IdField(w, 0, 4); break;
    case 2: f1 = IdField(w, 13, 16), f3 = IdField(w, 9, 13), s = IdField(w, 6, 9), u2 = IdField(w, 4, 6), u3 = IdField(w, 0, 4); break;
    case 3: f1 = IdField(w, 13, 16), f3 = IdField(w, 10, 13), s = IdField(w, 7, 10), u2 = IdField(w, 4, 7), u3 = IdField(w, 0, 4); break;
    // For the ID 6B23h this gives f1 = 3, s = 5 and the unit digits 1, 2, 3, the values
    // MotorolaIdBytes packs into it.
    case 4: f1 = IdField(w, 13, 16), s = IdField(w, 9, 13), u1 = IdField(w, 8, 9), u2 = IdField(w, 4, 8), u3 = IdField(w, 0, 4); break;
    case 5: f1 = IdField(w, 13, 16), f2 = IdField(w, 11, 13), f3 = IdField(w, 7, 11), s = IdField(w, 5, 7), u2 = IdField(w, 4, 5), u3 = IdField(w, 0, 4); break;
    case 6: f1 = IdField(w, 13, 16), f2 = IdField(w, 12, 13), f3 = IdField(w, 8, 12), s = IdField(w, 5, 8), u2 = IdField(w, 4, 5), u3 = IdField(w, 0, 4); break;
    case 7: f1 = IdField(w, 13, 16), f2 = IdField(w, 12, 13), f3 = IdField(w, 8, 12), s = IdField(w, 6, 8), u2 = IdField(w, 4, 6), u3 = IdField(w, 0, 4); break;
    case 8: f1 = IdField(w, 13, 16), f3 = IdField(w, 9, 13), s = IdField(w, 7, 9), u2 = IdField(w, 4, 7), u3 = IdField(w, 0, 4); break;
    case 9: f1 = IdField(w, 13, 16), f3 = IdField(w, 10, 13), s = IdField(w, 8, 10), u2 = IdField(w, 4, 8), u3 = IdField(w, 0, 4); break;
    case 10: f1 = IdField(w, 13, 16), f3 = IdField(w, 11, 13), s = IdField(w, 8, 11), u2 = IdField(w, 4, 8), u3 = IdField(w, 0, 4); break;
    case 11: f1 = IdField(w, 13, 16), f3 = IdField(w, 12, 13), s = IdField(w, 8, 12), u2 = IdField(w, 4, 8), u3 = IdField(w, 0, 4); break;
    // A first digit of 7 was stored as 7 / 2 = 3 and comes back as 6, the first block of its pair.
    case 12: f1 = 2 * IdField(w, 14, 16), s = IdField(w, 10, 14), u1 = IdField(w, 8, 10), u2 = IdField(w, 4, 8), u3 = IdField(w, 0, 4); break;
    case 13: f1 = 4 * IdField(w, 15, 16), s = IdField(w, 11, 15), u1 = IdField(w, 8, 11), u2 = IdField(w, 4, 8), u3 = IdField(w, 0, 4); break;
    case 14: s = IdField(w, 12, 16), u1 = IdField(w, 8, 12), u2 = IdField(w, 4, 8), u3 = IdField(w, 0, 4); break;
    default: break;
  }
  return id;
}

std::string HexText(const std::array<int, 3>& digits) {
  std::string text;
  for (int d : digits) text += HexDigits[static_cast<std::size_t>(d & 0x0F)];
  return text;
}

// The system's type decides what bytes 0 to 7 mean; the group tag fills bytes 8 to 15 for every
// type. s must be the system that owns group g.
RadioBlock EncodeGroup(const ProgrammingData& data, int s, int g) {
  const GroupRecord& group = data.Groups[g];
  const int type = data.Systems[s].SystemType;
  RadioBlock block{};
  if (type == SystemTypeConventional) {
    const int channel = ChannelIndexLessOne(group.FccChannel);
    PutWord(block, 0, Hex4Word(channel));
    PutByte(block, 2, group.RxToneKind == 0 ? 0x00 : group.RxTone);
    // The transmit channel is the receive channel, moved up by 1800 when Simplex is set: 99
    // becomes 1899. DecodeGroup needs no such number, as it only looks whether the two channels
    // differ.
    PutWord(block, 3, Hex4Word(channel + (group.Simplex > 0 ? 1800 : 0)));
    PutByte(block, 5, group.TxToneKind == 0 ? 0x00 : group.TxTone);
    // The parts use separate bits: the ANI sequence bits 0 and 1, the tone lock-out 04h, the tone
    // pair the high digit. 08h is set in every case. Adding them works as long as the sequence is
    // not above 3.
    int options = AniSequenceSwapped(group.AniTransmitSequence) + 0x08;
    if (group.ToneLockOut > 0) options += 0x04;
    options += TonePairCode(group);
    PutByte(block, 6, options);
    PutByte(block, 7, 0xFF);
  } else if (type == SystemTypeMotorola) {
    const int z = group.SizeCode;
    const auto id = MotorolaIdBytes(z, SplitHexDigits(group.FleetNumber.view()), SplitHexDigits(group.UnitNumber.view()),
                                    HexDigitValue(group.Subfleet.At(0)));
    PutByte(block, 0, id[0]);
    PutByte(block, 1, id[1]);
    PutByte(block, 2, z);
    std::string failsoft;
    // Blanks are removed wherever they stand, so that the fixed-width text is read as one number.
    for (char c : group.Failsoft.view()) {
      if (c != ' ') failsoft += c;
    }
    const int v = TextValue(failsoft);
    if (v > 0) {
      // The alert switch is common to the whole radio but is repeated in the top digit of each
      // group's failsoft word. The decoder masks it off here and takes the switch from the common
      // data block.
      const int high = data.CommonData.FailsoftAlert > 0 ? 8 : 0;
      PutWord(block, 3, static_cast<std::uint16_t>(high << 12 | (Hex4Word(ChannelIndexLessOne(v)) & 0x0FFF)));
    } else {
      PutWord(block, 3, 0xFFFF);
    }
    // The subfleet is stored a second time as a byte of its own; the decoder takes it from the
    // packed ID.
    PutByte(block, 5, HexDigitValue(group.Subfleet.At(0)));
    FillBytes(block, 6, 7, 0xFF);
  } else {
    PutByte(block, 0, LtrIdByte(group.TxId));
    PutByte(block, 1, LtrIdByte(group.Rx1Id()));
    PutByte(block, 2, LtrIdByte(group.Rx2Id));
    PutByte(block, 3, LtrIdByte(group.Rx3Id));
    PutByte(block, 4, LtrIdByte(group.StartBlockDecodeId));
    PutByte(block, 5, LtrIdByte(group.EndBlockDecodeId));
    PutByte(block, 6, group.HomeChannel());
    PutByte(block, 7, group.GroupType());
  }
  PutTag(block, group.GroupTag.view());
  return block;
}

// A tone entry that lies outside the table of its kind would be looked up
// by the editors and print-outs; it reads as the first entry.
int ToneInTable(int tone, int kind) {
  // Kind 1 is checked against the CTCSS table and every other kind, 0 included, against the DCS
  // table.
  const int last = kind == 1 ? CtcssToneTexts.last : DcsCodeTexts.last;
  return (tone >= 1 && tone <= last) ? tone : 1;
}

// Needs the owning system's type from the directory. It also records s as the group's owner, which
// the block itself does not contain.
void DecodeGroup(ProgrammingData& data, int s, int g, const RadioBlock& block) {
  GroupRecord& group = data.Groups[g];
  const int type = data.Systems[s].SystemType;
  group.Owner = s;
  group.GroupTag = TagOf(block);
  if (type == SystemTypeConventional) {
    group.FccChannel = ChannelOf(WordAt(block, 0));
    // The encoder stores 0 when there is no tone; the record then holds 1, the first table entry.
    group.RxTone = ByteAt(block, 2) == 0 ? 1 : ByteAt(block, 2);
    group.TxTone = ByteAt(block, 5) == 0 ? 1 : ByteAt(block, 5);
    group.Simplex = RadioChannelToFcc((WordAt(block, 3) & 0x0FFF) + 1) == group.FccChannel ? 0 : 1;
    const int options = ByteAt(block, 6);
    group.AniTransmitSequence = AniSequenceSwapped(options & 3);
    group.ToneLockOut = Bit(options, 0x04);
    group.SquelchTailElimination = 0;
    switch (options & 0xF0) {
      case 0x00: group.RxToneKind = 0, group.TxToneKind = 0; break;
      case 0x10: group.RxToneKind = 2, group.TxToneKind = 2; break;
      case 0x20: group.RxToneKind = 3, group.TxToneKind = 3; break;
      case 0x30: group.RxToneKind = 3, group.TxToneKind = 2; break;
      case 0x40: group.RxToneKind = 2, group.TxToneKind = 3; break;
      case 0x50: group.RxToneKind = 1, group.TxToneKind = 1; break;
      case 0x60: group.RxToneKind = 1, group.TxToneKind = 1, group.SquelchTailElimination = 1; break;
      default: break;
    }
    // Has to follow the switch, because the tone kind set there decides which table limits the
    // entry.
    group.RxTone = ToneInTable(group.RxTone, group.RxToneKind);
    group.TxTone = ToneInTable(group.TxTone, group.TxToneKind);
  } else if (type == SystemTypeMotorola) {
    const int z = ByteAt(block, 2);
    // An unknown size code must not reach the packed ID, whose bits have no meaning without it,
    // nor the table of size letters.
    if (z >= 1 && z <= LetterCodeTexts.last) {
      const MotorolaId id = MotorolaIdFields(z, WordAt(block, 0));
      group.SizeCode = z;
      group.FleetNumber = HexText(id.fleet);
      group.UnitNumber = HexText(id.unit);
      group.Subfleet = OneDigit(id.subfleet);
    } else {
      // No size code the editors know: a blank group, which the data check
      // and the editor ask the user to fill in.
      group.SizeCode = 0;
      group.FleetNumber = "";
      group.UnitNumber = "";
      group.Subfleet = "";
    }
    const int failsoft = WordAt(block, 3) & 0x0FFF;
    // FFF stands for no failsoft channel and gives an empty text. Otherwise 1 is added back before
    // the conversion, as in ChannelOf.
    group.Failsoft = failsoft == 0x0FFF ? std::string() : NumberTextTrimmed(RadioChannelToFcc(failsoft + 1));
  } else {
    group.TxId = LtrIdOf(ByteAt(block, 0));
    group.Rx1Id() = LtrIdOf(ByteAt(block, 1));
    group.Rx2Id = LtrIdOf(ByteAt(block, 2));
    group.Rx3Id = LtrIdOf(ByteAt(block, 3));
    group.StartBlockDecodeId = LtrIdOf(ByteAt(block, 4));
    group.EndBlockDecodeId = LtrIdOf(ByteAt(block, 5));
    // The home channel names one of the system's 20 repeater channels; a
    // larger number would be looked up past the channel table.
    const int home = ByteAt(block, 6);
    group.HomeChannel() = home <= 20 ? home : 0;
    group.GroupType() = ByteAt(block, 7);
  }
}

// ---- Blocks 123 and 124 ----

RadioBlock EncodeGroupMemory(const ProgrammingData& data) {
  RadioBlock block{};
  // Byte s belongs to system s, so byte 0 stays unused. The sense is inverted: 00h is on and FFh
  // off, and systems beyond the count are written as well.
  for (int s = 1; s <= MaxSystems; ++s) PutByte(block, s, data.Systems[s].GroupMemory > 0 ? 0x00 : 0xFF);
  return block;
}

void DecodeGroupMemory(ProgrammingData& data, const RadioBlock& block) {
  // Only the high digit is tested, so any byte below 10h counts as on.
  for (int s = 1; s <= MaxSystems; ++s) data.Systems[s].GroupMemory = HighDigit(ByteAt(block, s)) == 0 ? 1 : 0;
}

// Must run before the first directory entry, because the entries add to these totals and take from
// FreeMemory.
void StartDecoding(ProgrammingData& data) {
  data.NumSystems = 0;
  data.NumGroups = 0;
  data.FreeMemory = RadioMemories;
  data.SystemGroupRange.Fill(0);
}

}  // namespace

// ---- Value encodings ----

int HexDigitValue(char c) {
  // Only upper-case letters count; "a" gives 0 just like any other stray character. The result is
  // therefore within 0 to 15 and fits a digit.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

std::uint8_t Hex2Byte(int value) {
  // A negative value becomes FFh, the image's mark for none. A value above 255 keeps its leading
  // digits, not its low byte: 300 is 12Ch and gives 12h.
  if (value < 0) return 0xFF;
  while (value > 0xFF) value >>= 4;
  return static_cast<std::uint8_t>(value);
}

std::string Hex2(int value) {
  const int byte = Hex2Byte(value);
  return {HexDigits[static_cast<std::size_t>(byte >> 4)], HexDigits[static_cast<std::size_t>(byte & 0x0F)]};
}

// Unlike Hex2Byte this keeps the low 16 bits of a large value. A negative value gives FFFFh, so a
// channel index of 0 less one becomes a blank channel.
std::uint16_t Hex4Word(int value) { return value < 0 ? 0xFFFF : static_cast<std::uint16_t>(value & 0xFFFF); }

std::string Hex4(int value) {
  const int word = Hex4Word(value);
  return Hex2(word >> 8) + Hex2(word & 0xFF);
}

// Gives exactly n digits. Inner blanks become B and the rest is padded with B: "12 P" with n = 6
// gives "12BABB". A longer text is cut, and n below 1 gives nothing.
std::string DigitNibbles(std::string_view text, int n) {
  std::string digits;
  for (char c : TrimRight(text)) {
    switch (c) {
      case 'P': digits += 'A'; break;
      case ' ': digits += 'B'; break;
      case '*': digits += 'E'; break;
      case '#': digits += 'F'; break;
      default: digits += c; break;
    }
  }
  const std::size_t width = n > 0 ? static_cast<std::size_t>(n) : 0;
  digits.resize(width, 'B');
  return digits;
}

std::string DigitText(std::string_view digits, int n) {
  std::string text;
  for (char c : digits) {
    // The first B ends the text and leaves one blank behind: "12BBBB" gives "12 ". Digits after it
    // are lost, so a text with an inner blank does not come back whole.
    if (c == 'B') {
      text += ' ';
      break;
    }
    switch (c) {
      case 'A': text += 'P'; break;
      case 'E': text += '*'; break;
      case 'F': text += '#'; break;
      default: text += c; break;
    }
  }
  // A negative n means no limit.
  if (n >= 0 && text.size() > static_cast<std::size_t>(n)) text.resize(static_cast<std::size_t>(n));
  return text;
}

// Two digits for each character, filled up with blanks to eight: "AB" gives "4142" and six times
// "20". A longer tag is cut after eight characters.
std::string TagHex(std::string_view tag) {
  std::string digits;
  for (char c : TrimBlanks(tag)) digits += Hex2(static_cast<unsigned char>(c));
  while (digits.size() < 16) digits += "20";
  digits.resize(16);
  return digits;
}

// Short texts are aligned to the right: "5" gives 0, 0, 5. From three characters on the first two
// and the last are used, so "1234" gives 1, 2, 4.
std::array<int, 3> SplitHexDigits(std::string_view text) {
  const std::string t = TrimBlanks(text);
  std::array<int, 3> d{0, 0, 0};
  if (t.size() == 1) {
    d[2] = HexDigitValue(t[0]);
  } else if (t.size() == 2) {
    d[1] = HexDigitValue(t[0]);
    d[2] = HexDigitValue(t[1]);
  } else if (t.size() >= 3) {
    d[0] = HexDigitValue(t[0]);
    d[1] = HexDigitValue(t[1]);
    d[2] = HexDigitValue(t.back());
  }
  return d;
}

std::string BlockDigits(const RadioBlock& block) { return DigitsOf(block, 0, 15); }

// Takes at most 32 digits; if there are fewer, the remaining bytes stay 0.
RadioBlock BlockFromDigits(std::string_view digits) {
  RadioBlock block{};
  PutDigits(block, 0, digits.substr(0, 32));
  return block;
}

// ---- Layout ----

int SystemBlockCount(int systemType) {
  // The directory addresses and the group count in DecodeDirectoryEntry have these sizes built in,
  // so all three must change together.
  if (systemType == SystemTypeConventional) return 1;
  if (systemType == SystemTypeMotorola) return 2;
  return 4;
}

int SystemGroupCount(const ProgrammingData& data, int s) {
  const int first = data.SystemGroupRange[s];
  const int last = data.SystemGroupRange[s + MaxSystems];
  // A bound of 0 or less means that no range has been set. This also covers a first system without
  // groups, whose range is 1 to 0.
  if (first <= 0 || last <= 0) return 0;
  return std::max(0, std::min(last, MaxGroups) - first + 1);
}

// Adds up the full need without stopping at the last memory block, so the sum can be larger than
// what MemoryPlaces lays out.
int ImageMemories(const ProgrammingData& data) {
  int memories = 0;
  for (int s = 1; s <= std::clamp(data.NumSystems, 0, MaxSystems); ++s) {
    memories += SystemBlockCount(data.Systems[s].SystemType) + SystemGroupCount(data, s);
  }
  return memories;
}

std::vector<BlockPlace> HeadPlaces() {
  std::vector<BlockPlace> places;
  // For the head blocks the index is the block number itself; the directory and DTMF conversions
  // work out their contents from it.
  for (int k = FirstDirectoryBlock; k <= LastDirectoryBlock; ++k) places.push_back({k, BlockRole::Directory, 0, k});
  places.push_back({CommonDataBlock, BlockRole::CommonData, 0, CommonDataBlock});
  for (int k = FirstDtmfBlock; k <= LastDtmfBlock; ++k) places.push_back({k, BlockRole::DtmfAni, 0, k});
  return places;
}

std::vector<SystemPlaces> MemoryPlaces(const ProgrammingData& data) {
  std::vector<SystemPlaces> systems;
  // One running number for all systems: each system's own blocks come first, then its groups, then
  // the next system. A conventional system with two groups takes three blocks. Whatever would lie
  // beyond LastMemoryBlock is left out, and this can cut a system short.
  int block = FirstMemoryBlock;
  const int count = std::clamp(data.NumSystems, 0, MaxSystems);
  for (int s = 1; s <= count && block <= LastMemoryBlock; ++s) {
    SystemPlaces places;
    places.System = s;
    const int own = SystemBlockCount(data.Systems[s].SystemType);
    // Here the index is the part number that EncodeSystem and DecodeSystem expect, while for a
    // group place it is the group's slot in the data.
    for (int i = 1; i <= own && block <= LastMemoryBlock; ++i) places.Own.push_back({block++, BlockRole::System, s, i});
    if (SystemGroupCount(data, s) > 0) {
      const int first = data.SystemGroupRange[s];
      const int last = std::min(data.SystemGroupRange[s + MaxSystems], MaxGroups);
      for (int g = first; g <= last && block <= LastMemoryBlock; ++g) places.Groups.push_back({block++, BlockRole::Group, s, g});
    }
    systems.push_back(std::move(places));
  }
  return systems;
}

BlockPlace GroupMemoryPlace() { return {GroupMemoryBlock, BlockRole::GroupMemory, 0, GroupMemoryBlock}; }

BlockPlace ZeroPlace() { return {ZeroBlock, BlockRole::Zeros, 0, ZeroBlock}; }

std::vector<BlockPlace> ProgramPlaces(const ProgrammingData& data) {
  std::vector<BlockPlace> places = HeadPlaces();
  if (data.NumSystems <= 0) {
    // Without systems the first directory block is enough: its empty first entry is what
    // DecodeBlock reports as an empty radio.
    places.resize(1);
    return places;
  }
  for (const SystemPlaces& system : MemoryPlaces(data)) {
    places.insert(places.end(), system.Own.begin(), system.Own.end());
    places.insert(places.end(), system.Groups.begin(), system.Groups.end());
  }
  places.push_back(GroupMemoryPlace());
  places.push_back(ZeroPlace());
  return places;
}

// ---- Program ----

RadioBlock EncodeBlock(ProgrammingData& data, const BlockPlace& place) {
  switch (place.Role) {
    case BlockRole::Directory: {
      RadioBlock block{};
      // Two systems share a directory block, eight bytes each: block 3 describes systems 5 and 6.
      EncodeDirectoryEntry(data, 2 * place.Index - 1, block, 0);
      EncodeDirectoryEntry(data, 2 * place.Index, block, 8);
      return block;
    }
    case BlockRole::CommonData: return EncodeCommonData(data);
    case BlockRole::DtmfAni: return EncodeDtmf(data, place.Index);
    case BlockRole::System: return EncodeSystem(data, place.System, place.Index);
    case BlockRole::Group: return EncodeGroup(data, place.System, place.Index);
    case BlockRole::GroupMemory: return EncodeGroupMemory(data);
    case BlockRole::Zeros: return RadioBlock{};
  }
  return RadioBlock{};
}

std::vector<ImageLine> EncodeImage(ProgrammingData& data) {
  std::vector<ImageLine> lines;
  for (const BlockPlace& place : ProgramPlaces(data)) lines.push_back({place, EncodeBlock(data, place)});
  return lines;
}

void EncodeImage(ProgrammingData& data, RadioMemory& memory) {
  // Blocks that are not among the program's places keep what the memory held before.
  for (const ImageLine& line : EncodeImage(data)) memory[line.Place.Block] = line.Bytes;
}

// ---- Read ----

DecodeResult DecodeBlock(ProgrammingData& data, const BlockPlace& place, const RadioBlock& block) {
  // The caller has to pass the directory blocks first and in order, since they change the counts,
  // types and ranges used for all later places. After EmptyRadio it should stop: there is nothing
  // more to decode.
  switch (place.Role) {
    case BlockRole::Directory:
      if (place.Index == FirstDirectoryBlock) {
        // The totals are cleared before the test for an empty radio, so that they are 0 in that
        // case too.
        StartDecoding(data);
        if (ByteAt(block, 0) == 0xFF && ByteAt(block, 1) == 0xFF) {
          for (int s = 1; s <= MaxSystems; ++s) ResetSystemRecord(data, s);
          for (int g = 1; g <= MaxGroups; ++g) ClearGroupRecord(data, g);
          return DecodeResult::EmptyRadio;
        }
      }
      DecodeDirectoryEntry(data, 2 * place.Index - 1, block, 0);
      DecodeDirectoryEntry(data, 2 * place.Index, block, 8);
      if (place.Index == LastDirectoryBlock) {
        // The slots after the radio's groups still hold the groups of the
        // configuration that was in memory before; uncounted, they would come
        // back with the next added group or Radio Configuration rebuild.
        for (int g = data.NumGroups + 1; g <= MaxGroups; ++g) ClearGroupRecord(data, g);
      }
      break;
    case BlockRole::CommonData: DecodeCommonData(data, block); break;
    case BlockRole::DtmfAni: DecodeDtmf(data, place.Index, block); break;
    case BlockRole::System: DecodeSystem(data, place.System, place.Index, block); break;
    case BlockRole::Group: DecodeGroup(data, place.System, place.Index, block); break;
    case BlockRole::GroupMemory: DecodeGroupMemory(data, block); break;
    case BlockRole::Zeros: break;
  }
  return DecodeResult::Continue;
}

// For an empty radio the common data and DTMF blocks are not decoded, so those settings keep their
// previous values.
DecodeResult DecodeImage(ProgrammingData& data, const RadioMemory& memory) {
  for (const BlockPlace& place : HeadPlaces()) {
    if (DecodeBlock(data, place, memory[place.Block]) == DecodeResult::EmptyRadio) return DecodeResult::EmptyRadio;
  }
  // The places can only be worked out now, after the head blocks have set the number of systems,
  // their types and their group ranges.
  for (const SystemPlaces& system : MemoryPlaces(data)) {
    for (const BlockPlace& place : system.Own) DecodeBlock(data, place, memory[place.Block]);
    for (const BlockPlace& place : system.Groups) DecodeBlock(data, place, memory[place.Block]);
  }
  DecodeBlock(data, GroupMemoryPlace(), memory[GroupMemoryBlock]);
  return DecodeResult::Continue;
}

}  // namespace mz
