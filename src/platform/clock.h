#pragma once
// Time for the programs: the monotonic clock, deadlines, and the one-second
// timer event of the tuning program (tested where the program tests its
// flag, never taken asynchronously).

#include <chrono>

namespace platform {

using Clock = std::chrono::steady_clock;

class Deadline {
 public:
  Deadline() = default;
  explicit Deadline(Clock::duration in) : at_(Clock::now() + in), armed_(true) {}
  bool Expired() const { return armed_ && Clock::now() >= at_; }
  bool Armed() const { return armed_; }
  void Disarm() { armed_ = false; }
  Clock::duration Remaining() const;

 private:
  Clock::time_point at_{};
  bool armed_ = false;
};

// Sleeps without spinning (for the few waits the programs make on purpose),
// presenting the screen first.
void Pause(std::chrono::milliseconds duration);

}  // namespace platform
