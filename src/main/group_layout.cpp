#include "main/group_layout.h"

#include <algorithm>
#include <vector>

namespace mz {
namespace {

bool Within(int value, int low, int high) { return value >= low && value <= high; }

using StoredRanges = platform::Table<GroupRange, MaxSystems>;

StoredRanges StoredGroupRanges(const ProgrammingData& data) {
  StoredRanges ranges;
  for (int s = 1; s <= MaxSystems; ++s) ranges[s] = StoredGroupRange(data, s);
  return ranges;
}

// After the rebuild, which gives every system without groups 0 and 0: one
// whose stored range had its first group one above its last (as a Read
// leaves it) gets that form back, in the place its first group would take
// in system order. The data check before Program and the print-out tell the
// two forms apart, so they answer after a load as they did before the save.
// Where no slot is left for a first group, 0 and 0 stays.
void KeepReadFormsOfGrouplessSystems(ProgrammingData& data, const StoredRanges& stored) {
  for (int s = 1; s <= MaxSystems; ++s) {
    if (stored[s].Form != RangeForm::NoGroups || stored[s].First == 0) continue;
    if (StoredGroupRange(data, s).HasGroups()) continue;
    const int p = FirstGroupSlotOf(data, s);
    if (p > MaxGroups) continue;
    data.SystemGroupRange[s] = p;
    data.SystemGroupRange[s + MaxSystems] = p - 1;
  }
}

}  // namespace

GroupRange StoredGroupRange(const ProgrammingData& data, int s) {
  GroupRange range;
  if (!Within(s, 1, MaxSystems)) return range;
  range.First = data.SystemGroupRange[s];
  range.Last = data.SystemGroupRange[s + MaxSystems];
  const int first = range.First, last = range.Last;
  if (!Within(first, 0, MaxGroups) || !Within(last, 0, MaxGroups) || (first == 0 && last != 0)) {
    range.Form = RangeForm::Broken;
  } else if (first == 0 || first == last + 1) {
    range.Form = RangeForm::NoGroups;
  } else if (first > last) {
    range.Form = RangeForm::Inverted;
  } else {
    range.Form = RangeForm::Groups;
  }
  return range;
}

int FirstGroupSlotOf(const ProgrammingData& data, int s) {
  int p = 1;
  for (int t = 1; t < s && t <= MaxSystems; ++t) p = std::max(p, StoredGroupRange(data, t).LastSlot() + 1);
  return p;
}

int CountFreeMemory(ProgrammingData& data) {
  data.NumGroups = 0;
  for (const GroupRecord& g : data.Groups) {
    if (g.Owner != 0) ++data.NumGroups;
  }
  data.FreeMemory = RadioMemories;
  for (int s = 1; s <= std::min(data.NumSystems, MaxSystems); ++s) {
    data.FreeMemory -= SystemCost(data.Systems[s].SystemType);
  }
  data.FreeMemory -= data.NumGroups;
  return data.FreeMemory;
}

int RebuildGroupRanges(ProgrammingData& data) {
  data.SystemGroupRange.Fill(0);
  for (int s = 1; s <= MaxSystems; ++s) {
    int first = 0;
    int last = 0;
    for (int g = 1; g <= MaxGroups; ++g) {
      const bool owned = data.Groups[g].Owner == s;
      if (first == 0) {
        if (owned) first = g;
      } else if (!owned) {
        last = g - 1;
        break;
      }
    }
    if (first != 0 && last == 0) last = MaxGroups;
    data.SystemGroupRange[s] = first;
    data.SystemGroupRange[s + MaxSystems] = last;
  }
  return CountFreeMemory(data);
}

bool MakeGroupLayoutConsistent(ProgrammingData& data) {
  const StoredRanges ranges = StoredGroupRanges(data);
  for (const GroupRange& range : ranges) {
    if (range.Form == RangeForm::Inverted || range.Form == RangeForm::Broken) return false;
  }
  // The system whose range holds each slot; two ranges over one slot
  // overlap.
  platform::Table<int, MaxGroups> holder{};
  for (int s = 1; s <= MaxSystems; ++s) {
    for (int g = ranges[s].FirstSlot(); g != 0 && g <= ranges[s].LastSlot(); ++g) {
      if (holder[g] != 0) return false;
      holder[g] = s;
    }
  }
  // Each system's groups are the slots of its range that it owns; a slot in
  // its range owned by another system can't be given to either. The free
  // slots keep what they hold, behind the runs, in their order.
  platform::Table<std::vector<GroupRecord>, MaxSystems> runs;
  std::vector<GroupRecord> free;
  for (int g = 1; g <= MaxGroups; ++g) {
    GroupRecord& group = data.Groups[g];
    if (group.Owner != 0 && holder[g] == 0) group = GroupRecord{};  // a leftover of a Read
    if (group.Owner == 0) {
      free.push_back(group);
    } else if (group.Owner != holder[g]) {
      return false;
    } else {
      runs[group.Owner].push_back(group);
    }
  }
  int next = 1;
  for (const auto& run : runs) {
    for (const GroupRecord& group : run) data.Groups[next++] = group;
  }
  for (const GroupRecord& group : free) data.Groups[next++] = group;
  const bool fits = RebuildGroupRanges(data) >= 0;
  KeepReadFormsOfGrouplessSystems(data, ranges);
  return fits;
}

bool GroupLayoutIsConsistent(const ProgrammingData& data) {
  ProgrammingData rebuilt = data;
  if (RebuildGroupRanges(rebuilt) < 0) return false;
  KeepReadFormsOfGrouplessSystems(rebuilt, StoredGroupRanges(data));
  if (rebuilt.SystemGroupRange != data.SystemGroupRange || rebuilt.NumGroups != data.NumGroups ||
      rebuilt.FreeMemory != data.FreeMemory) {
    return false;
  }
  // The runs in system order from slot 1 without gaps.
  int previousOwner = 0;
  for (int g = 1; g <= MaxGroups; ++g) {
    const int owner = data.Groups[g].Owner;
    if (g > data.NumGroups) {
      if (owner != 0) return false;
    } else if (owner < previousOwner || owner == 0) {
      return false;
    }
    previousOwner = owner;
  }
  return true;
}

}  // namespace mz
