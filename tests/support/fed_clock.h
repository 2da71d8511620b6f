#pragma once
// Time that a test feeds: installed for the clock's lifetime, it stands still
// until the program waits or pauses or the test advances it. A far end on
// the line (a Peer) sends its bytes at moments of this time; a wait for input
// runs the time up to the next such moment or to the wait's end, so that each
// wait lasts exactly what the program asked for, whatever the machine's load.

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/clock.h"

namespace testsupport {

using FedMoment = platform::Clock::time_point;

class FedClock final : public platform::TimeSource {
 public:
  class Peer {
   public:
    virtual ~Peer() = default;
    // Takes what the program has sent and sends what is due at now; true
    // when something was sent.
    virtual bool Serve(FedMoment now) = 0;
    // The next moment it has something to send at.
    virtual std::optional<FedMoment> NextDue() const = 0;
  };

  FedClock() = default;
  FedClock(const FedClock&) = delete;
  FedClock& operator=(const FedClock&) = delete;

  void Attach(Peer* peer) { peer_ = peer; }

  FedMoment Now() override { return now_; }
  void Sleep(platform::Clock::duration span) override { Run(now_ + span, false); }
  void AwaitInput(platform::Clock::duration wait) override { Run(now_ + wait, true); }
  // The test lets time pass (the far end sends what falls due meanwhile).
  void Advance(platform::Clock::duration span) { Run(now_ + span, false); }

  // Time fed since the clock was put in place.
  platform::Clock::duration Elapsed() const { return now_ - Start; }

  static constexpr FedMoment Start{};

 private:
  void Run(FedMoment until, bool toFirstSending) {
    for (;;) {
      const bool sent = peer_ != nullptr && peer_->Serve(now_);
      if (sent && toFirstSending) return;
      const std::optional<FedMoment> due = peer_ != nullptr ? peer_->NextDue() : std::nullopt;
      if (!due || *due > until) {
        now_ = until;
        return;
      }
      now_ = std::max(now_, *due);
    }
  }

  FedMoment now_ = Start;
  Peer* peer_ = nullptr;
  platform::ScopedTimeSource installed_{*this};
};

// Fed time a step takes.
inline platform::Clock::duration FedTimeTaken(const FedClock& clock, const std::function<void()>& step) {
  const auto before = clock.Elapsed();
  step();
  return clock.Elapsed() - before;
}

}  // namespace testsupport
