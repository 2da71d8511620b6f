#pragma once
// Configurations for the transfer's tests and benchmark, built field by field
// the way the editors would leave them, and the radio memory that holds one.

#include <array>
#include <cstdint>
#include <string>

#include "main/shared_data.h"
#include "support/simulated_radio.h"
#include "transfer/radio_image.h"

namespace transfer_test {

// Adds system s (the next one) of a type with its groups, keeping the
// counters as the Radio Configuration screen keeps them.
inline int AddSampleSystem(mz::ProgrammingData& d, int type, int groups, const std::string& tag) {
  const int s = ++d.NumSystems;
  mz::SystemRecord& sys = d.Systems[s];
  sys.SystemType = type;
  sys.SystemTag = tag;
  d.FreeMemory -= mz::SystemCost(type);
  if (type == mz::SystemTypeMotorola) {
    sys.SystemChannels[1] = 10 * s + 1;
    sys.SystemChannels[2] = 604;
    sys.SystemId = "2A7";
    sys.ConnectTone = 3;
    sys.FloatingSystem = 1;
    sys.FloatingGroup = 2;
  } else if (type == mz::SystemTypeLtr) {
    for (int c = 1; c <= 5; ++c) {
      sys.SystemChannels[c] = 100 + 7 * c;
      sys.SystemChannelFlags[c] = 1 + (c % 2 == 0 ? 2 : 0);
    }
    sys.InterconnectId() = "12";
    sys.Area = 1;
    sys.BlockDecodeTime() = 7;
    sys.DataRate = 25;
  } else {
    sys.PhoneConnect() = "5551234";
    sys.DisconnectCode = "*";
    sys.Monitor = 1;
  }
  sys.TxTimeoutTimer = 1;
  sys.TxTimeoutTime = 6;
  if (groups > 0) {
    d.SystemGroupRange[s] = d.NumGroups + 1;
    for (int i = 1; i <= groups; ++i) {
      const int g = ++d.NumGroups;
      mz::GroupRecord& grp = d.Groups[g];
      grp.Owner = s;
      grp.GroupTag = "G" + std::to_string(g);
      if (type == mz::SystemTypeConventional) {
        grp.FccChannel = 1 + (37 * g) % 600;
        grp.RxToneKind = 1;
        grp.TxToneKind = 1;
        grp.RxTone = 1 + g % 58;
        grp.TxTone = 1 + (g * 3) % 58;
        grp.Simplex = g % 2;
        grp.AniTransmitSequence = g % 4;
      } else if (type == mz::SystemTypeMotorola) {
        grp.FleetNumber = "1A3";
        grp.UnitNumber = "0F2";
        grp.Subfleet = "5";
        grp.SizeCode = 1 + g % 11;
      } else {
        grp.Rx1Id() = 1 + g % 250;
        grp.TxId = 2 + g % 200;
        grp.HomeChannel() = 1 + g % 5;
      }
    }
    d.SystemGroupRange[s + 10] = d.NumGroups;
  }
  d.FreeMemory -= groups;
  return s;
}

// Three systems of the three kinds, two groups each.
inline mz::ProgrammingData SampleConfiguration() {
  mz::ProgrammingData d;
  AddSampleSystem(d, mz::SystemTypeConventional, 2, "CONV");
  AddSampleSystem(d, mz::SystemTypeMotorola, 2, "MOTO");
  AddSampleSystem(d, mz::SystemTypeLtr, 2, "LTR");
  d.CommonData.HomeSystem = 1;
  d.CommonData.HomeGroup = 2;
  d.CommonData.ScanIntervalTimer = 3;
  d.DtmfMemories[1] = "1*2#P";
  d.DtmfMemories[10] = "0123456789";
  d.AniCode = "777";
  return d;
}

// All 110 memories in use: one LTR system (4) with 106 groups.
inline mz::ProgrammingData FullConfiguration() {
  mz::ProgrammingData d;
  AddSampleSystem(d, mz::SystemTypeLtr, 106, "FULL");
  return d;
}

// Another configuration, standing for what the user had before a Read.
inline mz::ProgrammingData UsersOwnConfiguration() {
  mz::ProgrammingData d;
  AddSampleSystem(d, mz::SystemTypeMotorola, 3, "MINE");
  d.SerialNumber = "U000001";
  return d;
}

// The memory of a radio programmed with data, around the model bytes, the
// serial number 12 34 56 and an erased protection area.
inline testsupport::SimulatedRadio::Memory RadioHolding(mz::ProgrammingData data) {
  testsupport::SimulatedRadio::Memory memory;
  memory.fill(0xFF);
  for (int a = 0; a < 0x40; ++a) memory[static_cast<std::size_t>(a)] = 0;
  memory[0x1F] = 0x41;
  memory[0x28] = 0x21;
  memory[0x31] = 0x12;
  memory[0x32] = 0x34;
  memory[0x33] = 0x56;
  for (const mz::ImageLine& line : mz::EncodeImage(data)) {
    for (int i = 0; i < 16; ++i) {
      memory[static_cast<std::size_t>(mz::BlockAddress(line.Place.Block) + i)] = line.Bytes[static_cast<std::size_t>(i)];
    }
  }
  return memory;
}

// What a Read of a radio holding memory makes of data (the way the image
// decodes, without the line).
inline mz::ProgrammingData ReadBack(mz::ProgrammingData data, const testsupport::SimulatedRadio::Memory& memory) {
  mz::RadioMemory blocks;
  for (int k = 1; k <= mz::ImageBlocks; ++k) {
    for (int i = 0; i < 16; ++i) {
      blocks[k][static_cast<std::size_t>(i)] = memory[static_cast<std::size_t>(mz::BlockAddress(k) + i)];
    }
  }
  mz::DecodeImage(data, blocks);
  return data;
}

// The configuration as the radio and the data file hold it.
inline bool SameConfiguration(const mz::ProgrammingData& a, const mz::ProgrammingData& b) {
  return a.Systems == b.Systems && a.Groups == b.Groups && a.SystemGroupRange == b.SystemGroupRange &&
         a.SystemReadFlags == b.SystemReadFlags && a.CommonData == b.CommonData && a.DtmfMemories == b.DtmfMemories &&
         a.AniCode == b.AniCode && a.NumSystems == b.NumSystems && a.NumGroups == b.NumGroups &&
         a.FreeMemory == b.FreeMemory;
}

}  // namespace transfer_test
