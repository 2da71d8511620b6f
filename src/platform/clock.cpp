#include "platform/clock.h"

#include <thread>

#include "platform/console.h"

namespace platform {

Clock::duration Deadline::Remaining() const {
  if (!armed_) return Clock::duration::zero();
  const auto left = at_ - Clock::now();
  return left > Clock::duration::zero() ? left : Clock::duration::zero();
}

void Pause(std::chrono::milliseconds duration) {
  FlushScreen();
  std::this_thread::sleep_for(duration);
}

}  // namespace platform
