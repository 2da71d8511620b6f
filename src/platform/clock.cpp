/*
 * Routes Now, Deadline and Pause through one shared source pointer, or the steady clock while it
 * is null.
 */
#include "platform/clock.h"

#include <thread>

#include "platform/console.h"

namespace platform {
namespace {

TimeSource*& Replaced() {
  static TimeSource* source = nullptr;
  return source;
}

}  // namespace

TimeSource* ReplacedTime() { return Replaced(); }

ScopedTimeSource::ScopedTimeSource(TimeSource& source) : previous_(Replaced()) { Replaced() = &source; }

// Restores what the constructor saved, so nested scopes must end in reverse order.
ScopedTimeSource::~ScopedTimeSource() { Replaced() = previous_; }

Clock::time_point Now() {
  TimeSource* source = Replaced();
  return source != nullptr ? source->Now() : Clock::now();
}

Clock::duration Deadline::Remaining() const {
  // Unarmed gives zero although Expired() stays false, so zero alone doesn't mean expiry.
  if (!armed_) return Clock::duration::zero();
  const auto left = at_ - Now();
  return left > Clock::duration::zero() ? left : Clock::duration::zero();
}

void Pause(std::chrono::milliseconds duration) {
  FlushScreen();
  if (TimeSource* source = Replaced()) {
    source->Sleep(duration);
    return;
  }
  std::this_thread::sleep_for(duration);
}

}  // namespace platform
