#pragma once
// Time for the programs: the monotonic clock, deadlines, and the one-second
// timer event of the tuning program (tested where the program tests its
// flag, never taken asynchronously).
//
// What the programs time themselves by (Now, Deadline, Pause, and the waits
// on descriptors, PollOne and so SerialPort::Waiting) goes through a time
// source: the monotonic clock, unless a test has put one of its own in place
// (ScopedTimeSource) whose time it advances itself, so that waits are given
// in that time and not slept. Code that reads Clock::now() itself stays on
// the monotonic clock.

#include <chrono>

namespace platform {

// The monotonic clock itself, for waits on descriptors that really pass.
using Clock = std::chrono::steady_clock;

// A time that stands in for the monotonic clock.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual Clock::time_point Now() = 0;
  // Lets span pass: a pause.
  virtual void Sleep(Clock::duration span) = 0;
  // A wait on a descriptor (input on a line), of up to wait: lets the time
  // run until something has been sent to the program or the wait is over.
  virtual void AwaitInput(Clock::duration wait) = 0;
};

// The time source a test has put in place, or nullptr for the monotonic clock.
TimeSource* ReplacedTime();

// Puts a time source in place for its lifetime (and the one before it back).
class ScopedTimeSource {
 public:
  explicit ScopedTimeSource(TimeSource& source);
  ~ScopedTimeSource();
  ScopedTimeSource(const ScopedTimeSource&) = delete;
  ScopedTimeSource& operator=(const ScopedTimeSource&) = delete;

 private:
  TimeSource* previous_;
};

// The present moment of the time in force.
Clock::time_point Now();

class Deadline {
 public:
  Deadline() = default;
  explicit Deadline(Clock::duration in) : at_(Now() + in), armed_(true) {}
  bool Expired() const { return armed_ && Now() >= at_; }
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
