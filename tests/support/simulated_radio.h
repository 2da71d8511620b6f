#pragma once
// The simulated MZ417T radio (tests/sim/radio_sim.cpp) as a child process of
// a test: started on a fresh pseudo-terminal with its memory dump and its
// counters in a directory of its own, stopped when the object goes.

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

class SimulatedRadio {
 public:
  static constexpr int MemorySize = 0x800;
  using Memory = std::array<std::uint8_t, MemorySize>;

  // options: radio_sim's own (--fault, --baud, --poke, ...); the dump, stats
  // and stdin watch are added here. A memory given here is loaded first.
  explicit SimulatedRadio(const std::vector<std::string>& options = {}, const Memory* start = nullptr);
  ~SimulatedRadio();
  SimulatedRadio(const SimulatedRadio&) = delete;
  SimulatedRadio& operator=(const SimulatedRadio&) = delete;

  // The slave side of the pseudo-terminal: what the program opens.
  const std::string& DevicePath() const { return device_; }
  // The memory as the radio last wrote it down.
  Memory ReadMemory() const;
  // Its counters: received, sent, cans, block_writes, block_reads,
  // byte_reads, byte_writes, naks, junk, protocol_errors.
  std::map<std::string, std::uint64_t> Stats() const;
  // Ends the radio (its files stay readable). Called by the destructor.
  void Stop();
  bool Running() const { return pid_ > 0; }

  // Where radio_sim is: $SIM_DIR, else next to the running test program.
  static std::string Executable();
  static void WriteMemoryFile(const std::string& path, const Memory& memory);
  static Memory ReadMemoryFile(const std::string& path);

 private:
  std::string dir_;
  std::string device_;
  pid_t pid_ = -1;
  int toChild_ = -1;
};

}  // namespace testsupport
