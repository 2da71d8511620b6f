#pragma once
// What runs on the machine, for tests that must leave nothing behind. A
// process may end while it is being looked at; it then simply isn't there.

#include <sys/types.h>

#include <string>

namespace testsupport {

// Whether a process other than a zombie has marker in its command line.
bool AnyLiveProcessWith(const std::string& marker);

// The processes of the process group, other than zombies.
int LiveMembersOf(pid_t group);

}  // namespace testsupport
