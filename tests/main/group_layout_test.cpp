// The range rule and the rebuild of the ranges and counters from the owners.

#include "main/group_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace mz {
namespace {

TEST(GroupRange, EachStoredFormReadsByTheOneRule) {
  struct Case {
    int first, last;
    RangeForm form;
    int count, firstSlot, lastSlot;
  };
  const Case cases[] = {
      {0, 0, RangeForm::NoGroups, 0, 0, 0},      // never had groups
      {1, 0, RangeForm::NoGroups, 0, 0, 0},      // a Read: system 1 without groups
      {7, 6, RangeForm::NoGroups, 0, 0, 0},      // a Read: a later system without groups
      {3, 3, RangeForm::Groups, 1, 3, 3},
      {1, 109, RangeForm::Groups, 109, 1, 109},
      {5, 2, RangeForm::Inverted, 0, 0, 0},
      {109, 1, RangeForm::Inverted, 0, 0, 0},
      {0, 4, RangeForm::Broken, 0, 0, 0},        // a last group without a first
      {110, 109, RangeForm::Broken, 0, 0, 0},    // beyond the slots
      {-1, 2, RangeForm::Broken, 0, 0, 0},
      {2, 150, RangeForm::Broken, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
    ProgrammingData d;
    d.SystemGroupRange[4] = c.first;
    d.SystemGroupRange[14] = c.last;
    const GroupRange range = StoredGroupRange(d, 4);
    EXPECT_EQ(range.Form, c.form);
    EXPECT_EQ(range.HasGroups(), c.form == RangeForm::Groups);
    EXPECT_EQ(range.Count(), c.count);
    EXPECT_EQ(range.FirstSlot(), c.firstSlot);
    EXPECT_EQ(range.LastSlot(), c.lastSlot);
  }
}

TEST(GroupRange, AFirstGroupBelongsBehindTheGroupsOfTheSystemsBeforeIt) {
  ProgrammingData d;
  d.SystemGroupRange[1] = 1, d.SystemGroupRange[11] = 2;
  d.SystemGroupRange[2] = 3, d.SystemGroupRange[12] = 2;  // without groups, as a Read leaves it
  d.SystemGroupRange[3] = 3, d.SystemGroupRange[13] = 5;
  EXPECT_EQ(FirstGroupSlotOf(d, 1), 1);
  EXPECT_EQ(FirstGroupSlotOf(d, 2), 3);
  EXPECT_EQ(FirstGroupSlotOf(d, 4), 6);
}

TEST(GroupRange, TheRebuildTakesTheRangesAndCountersFromTheOwners) {
  ProgrammingData d;
  d.NumSystems = 2;
  d.Systems[1].SystemType = SystemTypeMotorola;
  d.Systems[2].SystemType = SystemTypeLtr;
  for (int g : {1, 2, 3, 5}) d.Groups[g].Owner = 1;  // slot 4 free: slot 5 is outside the run
  d.Groups[6].Owner = 2;
  d.Groups[7].Owner = 3;  // a system above NumSystems: its group counts, its type not
  d.SystemGroupRange[2] = 9;
  d.NumGroups = 50;
  EXPECT_EQ(RebuildGroupRanges(d), 110 - 2 - 4 - 6);
  EXPECT_EQ(d.NumGroups, 6);
  EXPECT_EQ(d.SystemGroupRange[1], 1);
  EXPECT_EQ(d.SystemGroupRange[11], 3);
  EXPECT_EQ(d.SystemGroupRange[2], 6);
  EXPECT_EQ(d.SystemGroupRange[12], 6);
  EXPECT_EQ(d.SystemGroupRange[3], 7);
  EXPECT_FALSE(GroupLayoutIsConsistent(d));  // the gap at slot 4
}

// As a load leaves them: a system without groups holds 0 and 0, or the
// Read's first group one above the last in the place its first group would
// take, nowhere else.
TEST(GroupRange, ALayoutAsTheLoadLeavesItHasASystemWithoutGroupsInOneOfItsTwoForms) {
  struct Case {
    int first2, last2;
    bool consistent;
  };
  for (const Case& c : {Case{3, 2, true}, Case{0, 0, true}, Case{5, 4, false}, Case{1, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.first2) + ".." + std::to_string(c.last2));
    ProgrammingData d;
    d.NumSystems = 3;
    for (int s = 1; s <= 3; ++s) d.Systems[s].SystemType = SystemTypeConventional;
    d.Groups[1].Owner = d.Groups[2].Owner = 1;
    d.Groups[3].Owner = 3;
    RebuildGroupRanges(d);
    d.SystemGroupRange[2] = c.first2;
    d.SystemGroupRange[12] = c.last2;
    EXPECT_EQ(GroupLayoutIsConsistent(d), c.consistent);
  }
}

}  // namespace
}  // namespace mz
