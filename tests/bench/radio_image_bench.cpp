// Time to build and to take apart the image of a radio whose 110 memories
// are all in use (10 systems of the three kinds, 88 groups).

#include <benchmark/benchmark.h>

#include "main/number_text.h"
#include "transfer/radio_image.h"

namespace {

mz::ProgrammingData FullRadio() {
  mz::ProgrammingData data;
  // Type 0 occurs four times, types 1 and 2 three times each.
  const int types[10] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
  int slot = 0;
  int cost = 0;
  data.NumSystems = 10;
  for (int s = 1; s <= 10; ++s) {
    mz::SystemRecord& system = data.Systems[s];
    system.SystemType = types[s - 1];
    system.SystemTag = "SYS" + mz::NumberTextTrimmed(s);
    for (int c = 1; c <= 20; ++c) {
      // The numbers run from 31 to 610 without a repeat, because s stays below the step of 30.
      system.SystemChannels[c] = mz::RadioChannelToFcc(30 * c + s);
      // Odd channels get 3, even ones 1.
      system.SystemChannelFlags[c] = 1 + 2 * (c % 2);
    }
    cost += mz::SystemCost(system.SystemType);
    // Nine systems with 9 groups and the last with 7 make 88.
    const int groups = s == 10 ? 7 : 9;
    // The first slot is kept at s and the last at s + 10, so both must be set before the loop
    // below advances slot. System 1 gets 1 and 9, system 10 gets 82 and 88.
    data.SystemGroupRange[s] = slot + 1;
    data.SystemGroupRange[s + 10] = slot + groups;
    for (int i = 1; i <= groups; ++i) {
      mz::GroupRecord& group = data.Groups[++slot];
      group.Owner = s;
      group.GroupTag = "GRP" + mz::NumberTextTrimmed(i);
      group.FccChannel = mz::RadioChannelToFcc(7 * slot);
      group.RxToneKind = 1;
      group.TxToneKind = 1;
      // Stays within 1 to 58: slot 57 gives 58 and slot 58 starts again at 1.
      group.RxTone = 1 + slot % 58;
      group.TxTone = 1 + slot % 58;
      group.TxId = slot;
      group.SizeCode = 1 + slot % 14;
      group.FleetNumber = "000";
      group.UnitNumber = "00" + std::string(1, "0123456789ABCDEF"[slot % 16]);
      group.Subfleet = "1";
      group.Failsoft = "604";
    }
  }
  data.NumGroups = slot;
  // Comes to 0 when the system costs add up to 22, beside the 88 groups.
  data.FreeMemory = 110 - cost - slot;
  for (int m = 1; m <= 10; ++m) data.DtmfMemories[m] = "0123456789*#P";
  data.AniCode = "1234";
  return data;
}

void BM_EncodeFullImage(benchmark::State& state) {
  const mz::ProgrammingData radio = FullRadio();
  for (auto _ : state) {
    // Each round encodes a new copy of the same data; the copying is part of the measured time.
    mz::ProgrammingData data = radio;
    std::vector<mz::ImageLine> lines = mz::EncodeImage(data);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_EncodeFullImage);

void BM_DecodeFullImage(benchmark::State& state) {
  mz::ProgrammingData radio = FullRadio();
  mz::RadioMemory memory;
  // Encoded once outside the loop, so the rounds below time the decoding and the construction of
  // an empty record.
  mz::EncodeImage(radio, memory);
  for (auto _ : state) {
    mz::ProgrammingData data;
    benchmark::DoNotOptimize(mz::DecodeImage(data, memory));
    benchmark::DoNotOptimize(data.NumGroups);
  }
}
BENCHMARK(BM_DecodeFullImage);

}  // namespace
