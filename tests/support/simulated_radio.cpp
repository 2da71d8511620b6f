/*
 * Forks and execs radio_sim with its stdin and stdout on pipes, and exchanges memory and counters
 * with it through files in a temporary directory. The constructor returns once the child's first
 * output line has arrived, which becomes the device path. From then on the open write end of the
 * stdin pipe is what the child watches. Stop closes that end and reaps the child, and the
 * destructor removes the directory only after that.
 */
#include "support/simulated_radio.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {
namespace {

std::string HexByte(std::uint8_t b) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[b >> 4], digits[b & 15]};
}

// Decodes what HexByte writes, so only uppercase letters count; any other character, lowercase hex
// included, gives 0.
int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

std::string SimulatedRadio::Executable() {
  if (const char* dir = std::getenv("SIM_DIR"); dir != nullptr && *dir != '\0') {
    return std::string(dir) + "/radio_sim";
  }
  // The link names the running binary, so the result does not depend on the working directory.
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "radio_sim").string();
}

void SimulatedRadio::WriteMemoryFile(const std::string& path, const Memory& memory) {
  std::ofstream f(path, std::ios::trunc);
  for (int a = 0; a < MemorySize; a += 16) {
    for (int i = 0; i < 16; ++i) f << HexByte(memory[static_cast<std::size_t>(a + i)]);
    f << "\n";
  }
}

SimulatedRadio::Memory SimulatedRadio::ReadMemoryFile(const std::string& path) {
  // Starting from zeros, a missing file or a short row leaves the bytes it lacks at 0: the row
  // "0A1F" sets two bytes, 0x0A and 0x1F, and the other 14 stay 0.
  Memory memory{};
  std::ifstream f(path);
  std::string row;
  for (int a = 0; a < MemorySize && std::getline(f, row); a += 16) {
    for (int i = 0; i < 16 && 2 * i + 1 < static_cast<int>(row.size()); ++i) {
      memory[static_cast<std::size_t>(a + i)] =
          static_cast<std::uint8_t>(Digit(row[static_cast<std::size_t>(2 * i)]) * 16 +
                                    Digit(row[static_cast<std::size_t>(2 * i + 1)]));
    }
  }
  return memory;
}

SimulatedRadio::SimulatedRadio(const std::vector<std::string>& options, const Memory* start) {
  // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
  // literal.
  char templ[] = "/tmp/radio_sim.XXXXXX";
  if (::mkdtemp(templ) == nullptr) throw std::runtime_error("no temporary directory");
  dir_ = templ;
  std::vector<std::string> args = {Executable(), "--dump", dir_ + "/memory", "--stats", dir_ + "/stats",
                                   "--exit-on-stdin-eof"};
  if (start != nullptr) {
    WriteMemoryFile(dir_ + "/start", *start);
    args.push_back("--load");
    args.push_back(dir_ + "/start");
  }
  args.insert(args.end(), options.begin(), options.end());

  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must not change from here until execv has
  // run.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("no pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork");
  if (pid_ == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::close(in[0]);
    ::close(in[1]);
    ::close(out[0]);
    ::close(out[1]);
    ::execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process, and the parent sees end of file instead of a device line.
    std::perror("radio_sim");
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  toChild_ = in[1];

  // The first line is the device.
  std::string line;
  pollfd p{out[0], POLLIN, 0};
  // The 5 seconds apply to each byte, not to the whole line. A timeout, end of file or read error
  // leaves the line without its newline, which is how the failure is recognised below.
  while (line.empty() || line.back() != '\n') {
    if (::poll(&p, 1, 5000) <= 0) break;
    char c;
    if (::read(out[0], &c, 1) != 1) break;
    line.push_back(c);
  }
  ::close(out[0]);
  if (line.empty() || line.back() != '\n') {
    // The destructor does not run when the constructor throws, so the child has to be ended here.
    Stop();
    throw std::runtime_error("radio_sim did not start (" + args[0] + ")");
  }
  line.pop_back();
  device_ = line;
}

SimulatedRadio::~SimulatedRadio() {
  Stop();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

// Can be called again, as both members return to -1. The pipe must be closed before the wait,
// which lasts about 200 x 10 ms = 2 s before SIGKILL; either way waitpid collects the child, so no
// zombie is left.
void SimulatedRadio::Stop() {
  if (toChild_ >= 0) {
    ::close(toChild_);
    toChild_ = -1;
  }
  if (pid_ > 0) {
    int status = 0;
    // It ends when its input closes; a radio that does not is made to.
    for (int i = 0; i < 200; ++i) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      ::usleep(10000);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
}

SimulatedRadio::Memory SimulatedRadio::ReadMemory() const { return ReadMemoryFile(dir_ + "/memory"); }

// Takes rows of the form name=number and skips those without "=". A missing file gives an empty
// map, but a value that does not start with a number makes std::stoull throw.
std::map<std::string, std::uint64_t> SimulatedRadio::Stats() const {
  std::map<std::string, std::uint64_t> stats;
  std::ifstream f(dir_ + "/stats");
  std::string row;
  while (std::getline(f, row)) {
    const auto eq = row.find('=');
    if (eq != std::string::npos) stats[row.substr(0, eq)] = std::stoull(row.substr(eq + 1));
  }
  return stats;
}

}  // namespace testsupport
