/*
 * Answers questions about running processes by walking the numeric directories of /proc and
 * reading each one's files afresh. A process that vanishes midway yields empty text and so state
 * 0, which both queries leave out.
 */
#include "support/live_processes.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace testsupport {
namespace {

// The whole file, or what could be read of it before the process went.
std::string ReadProcFile(const std::filesystem::path& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  ::close(fd);
  return text;
}

struct ProcessStat {
  char state = 0;
  long group = 0;
};

// The state and process group from /proc/<pid>/stat; state 0 when it is gone.
ProcessStat StatOf(const std::filesystem::path& dir) {
  ProcessStat stat;
  const std::string line = ReadProcFile(dir / "stat");
  // The command name stands in parentheses and may itself hold spaces or a ')', so the fields are
  // counted from the last one: in "42 (a) b) S 1 42" the text from close + 2 is "S 1 42", giving
  // state S and group 42.
  const auto close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return stat;
  std::istringstream fields(line.substr(close + 2));
  long parent = 0;
  fields >> stat.state >> parent >> stat.group;
  return stat;
}

template <typename Visit>
void ForEachProcess(Visit visit) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    visit(it->path());
  }
}

}  // namespace

bool AnyLiveProcessWith(const std::string& marker) {
  bool found = false;
  ForEachProcess([&](const std::filesystem::path& dir) {
    // Arguments in cmdline are separated by NUL bytes, so a marker with a space in it doesn't
    // match across two arguments. The caller counts too if its own command line holds the marker.
    if (found || ReadProcFile(dir / "cmdline").find(marker) == std::string::npos) return;
    const char state = StatOf(dir).state;
    found = state != 0 && state != 'Z';
  });
  return found;
}

int LiveMembersOf(pid_t group) {
  int live = 0;
  ForEachProcess([&](const std::filesystem::path& dir) {
    const ProcessStat stat = StatOf(dir);
    // A process that is gone has group 0 here, so the state test keeps it out even when group is
    // 0.
    if (stat.group == group && stat.state != 0 && stat.state != 'Z') ++live;
  });
  return live;
}

}  // namespace testsupport
