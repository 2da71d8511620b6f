#pragma once
// Where the groups of each system stand in the group table, and the rules
// that keep the table, the stored ranges and the counters in step.
//
// The layout every operation keeps: the groups of system s are the slots
// SystemGroupRange(s) to SystemGroupRange(s + 10), owned by s; the runs of
// the systems follow each other in system order from slot 1 without gaps;
// NumGroups counts the used slots and FreeMemory = 110 - the costs of
// systems 1..NumSystems - NumGroups.
//
// The range rule, the one reading of a stored range for the load, the
// editors and the rebuild: 0 and 0 is a system without groups, and so is a
// first group one above the last (a Read gives a system without groups a
// first group one above the groups before it); first <= last within the
// slots is a run of groups; a first group further above the last is
// inverted, which the editors also take as no groups and a data file may not
// hold; an entry outside 0..109, or a first group of 0 with a last group,
// names no slots at all.

#include "main/shared_data.h"

namespace mz {

enum class RangeForm {
  Groups,    // slots first..last, 1 <= first <= last <= 109
  NoGroups,  // 0 and 0, or first = last + 1
  Inverted,  // first > last + 1: no groups
  Broken,    // an entry outside 0..109, or a first of 0 with a last above 0
};

struct GroupRange {
  RangeForm Form = RangeForm::NoGroups;
  int First = 0;  // the stored entries
  int Last = 0;

  // Only a run of slots holds groups: a system whose range is in any other
  // form has none.
  bool HasGroups() const { return Form == RangeForm::Groups; }
  int Count() const { return HasGroups() ? Last - First + 1 : 0; }
  // The first and last slot of the run; 0 when there is none.
  int FirstSlot() const { return HasGroups() ? First : 0; }
  int LastSlot() const { return HasGroups() ? Last : 0; }
};

// System s's stored range read by the range rule.
GroupRange StoredGroupRange(const ProgrammingData& data, int s);

// The slot a first group of system s belongs in: behind the groups of the
// systems before it, so that the runs stay in system order.
int FirstGroupSlotOf(const ProgrammingData& data, int s);

// NumGroups = the used slots; FreeMemory = 110 - the costs of systems
// 1..NumSystems - NumGroups. Returns FreeMemory.
int CountFreeMemory(ProgrammingData& data);
// SystemGroupRange from the owners (the first run of slots of each system,
// 0 and 0 for a system that owns none), then CountFreeMemory.
int RebuildGroupRanges(ProgrammingData& data);

// Makes the group layout of data read from a file consistent, where that
// needs no guess: slots owned by a system outside its stored range are
// leftovers of a Read and are freed; the runs are put in system order, each
// keeping its order; free slots between and within them are closed up; the
// ranges and counters are rebuilt from the owners. A system without groups
// keeps the form of its stored range: 0 and 0 stays so, and a first group
// one above the last (a Read's form) stays so in the place its first group
// would take in system order (FirstGroupSlotOf). False, with data left
// half done, when the layout can't be made consistent: a range that is
// inverted or broken, two ranges that overlap, a slot in one system's range
// owned by another, or more than the radio's 110 memories needed. The caller
// checks first that the owners name systems 0..10.
bool MakeGroupLayoutConsistent(ProgrammingData& data);

// Whether data's groups, ranges and counters are laid out as the load leaves
// them: the runs in system order from slot 1 without gaps, the ranges on the
// runs (without groups 0 and 0, or a first group one above the last in its
// place in system order), NumGroups and FreeMemory counted, and the radio's
// memories enough.
bool GroupLayoutIsConsistent(const ProgrammingData& data);

}  // namespace mz
