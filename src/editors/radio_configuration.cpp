#include "editors/radio_configuration.h"

namespace mz {

int MemoryCost(int systemType) {
  switch (systemType) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    default: return 0;
  }
}
int CountFreeMemory() { return 0; }
int RebuildGroupRanges() { return 0; }
int AddSystem() { return 0; }
int AddGroup() { return 0; }
void DeleteGroup(int&) {}
void DeleteSystem(int) {}

}  // namespace mz
