#pragma once
// The far end of the line for tests of single exchanges: a pseudo-terminal
// whose master side answers each request (a line ending in CR, or a CAN) with
// the next reply of a script, piece by piece with pauses between the pieces,
// so that a test decides exactly what the program finds in each of its polls.
//
// Given a FedClock, the far end keeps to that clock: it takes each request at
// the fed moment the program sent it and sends each piece at a fed moment, so
// the pauses are exact. Without one it runs on a thread of its own on the
// real clock.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/fed_clock.h"

namespace testsupport {

struct Piece {
  int delayMs = 0;  // before these bytes go out
  std::string bytes;
};
using Reply = std::vector<Piece>;

class ScriptedLine final : public FedClock::Peer {
 public:
  // On the real clock.
  ScriptedLine() {
    Open();
    thread_ = std::thread([this] { Run(); });
  }
  // On fed time.
  explicit ScriptedLine(FedClock& clock) : clock_(&clock) {
    Open();
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    clock.Attach(this);
  }
  ~ScriptedLine() override {
    if (clock_ != nullptr) clock_->Attach(nullptr);
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) ::close(master_);
    ::close(keeper_);
  }
  ScriptedLine(const ScriptedLine&) = delete;
  ScriptedLine& operator=(const ScriptedLine&) = delete;

  const std::string& path() const { return path_; }

  // The reply to the next request that has none yet; a request without a
  // reply in the script gets what the answerer gives, or silence.
  void Then(Reply reply) {
    std::lock_guard lock(mutex_);
    replies_.push_back(std::move(reply));
  }
  void Then(const std::string& bytes) { Then(Reply{{0, bytes}}); }
  // Bytes sent one a time with a pause between them.
  void ThenTrickle(const std::string& bytes, int gapMs) {
    Reply r;
    for (char c : bytes) r.push_back({gapMs, std::string(1, c)});
    Then(std::move(r));
  }
  // Answers the requests the script has no reply for (a whole radio).
  void AnswerWith(std::function<Reply(const std::string& request)> answerer) {
    std::lock_guard lock(mutex_);
    answerer_ = std::move(answerer);
  }

  // Everything received, requests in order, each with its CR.
  std::vector<std::string> Requests() {
    if (clock_ != nullptr) Receive(clock_->Now());
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // On fed time: the moment each request was sent.
  std::vector<FedMoment> RequestMoments() {
    std::lock_guard lock(mutex_);
    return requestMoments_;
  }

  // The cable goes: the program's next read or write finds the line gone.
  void HangUp() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(master_);
    master_ = -1;
    outgoing_.clear();
    ::close(keeper_);
    keeper_ = ::open("/dev/null", O_RDONLY);
  }

  bool Serve(FedMoment now) override {
    Receive(now);
    bool sent = false;
    while (master_ >= 0 && !outgoing_.empty() && outgoing_.front().at <= now) {
      const std::string& bytes = outgoing_.front().bytes;
      (void)!::write(master_, bytes.data(), bytes.size());
      sent = sent || !bytes.empty();
      outgoing_.pop_front();
    }
    return sent;
  }
  std::optional<FedMoment> NextDue() const override {
    if (outgoing_.empty()) return std::nullopt;
    return outgoing_.front().at;
  }

 private:
  struct Outgoing {
    FedMoment at;
    std::string bytes;
  };

  // On fed time: takes the requests the program has sent, at now, and puts
  // their replies in line.
  void Receive(FedMoment now) {
    if (master_ < 0) return;
    char buffer[256];
    for (;;) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      pending_.append(buffer, static_cast<std::size_t>(n));
    }
    while (std::optional<std::string> request = TakeRequest()) {
      // Replies go out one after the other, as they do on the real clock.
      FedMoment at = std::max(now, outgoing_.empty() ? now : outgoing_.back().at);
      for (Piece& piece : ReplyTo(*request, now)) {
        at += std::chrono::milliseconds(piece.delayMs);
        outgoing_.push_back({at, std::move(piece.bytes)});
      }
    }
  }

  void Open() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
    path_ = ::ptsname(master_);
    keeper_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    ::tcgetattr(keeper_, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(keeper_, TCSANOW, &tio);
  }

  // The next whole request in what has come, if any.
  std::optional<std::string> TakeRequest() {
    std::size_t end = std::string::npos;
    if (!pending_.empty() && pending_[0] == '\x18') {
      end = 0;
    } else {
      end = pending_.find('\r');
    }
    if (end == std::string::npos) return std::nullopt;
    std::string request = pending_.substr(0, end + 1);
    pending_.erase(0, end + 1);
    return request;
  }

  Reply ReplyTo(const std::string& request, FedMoment at) {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    requestMoments_.push_back(at);
    if (!replies_.empty()) {
      Reply reply = std::move(replies_.front());
      replies_.pop_front();
      return reply;
    }
    return answerer_ ? answerer_(request) : Reply{};
  }

  void Run() {
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 5) <= 0) continue;
      char buffer[256];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      pending_.append(buffer, static_cast<std::size_t>(n));
      while (std::optional<std::string> request = TakeRequest()) {
        for (const Piece& piece : ReplyTo(*request, FedMoment{})) {
          if (piece.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(piece.delayMs));
          if (stop_) return;
          (void)!::write(master_, piece.bytes.data(), piece.bytes.size());
        }
      }
    }
  }

  int master_ = -1;
  int keeper_ = -1;
  std::string path_;
  FedClock* clock_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::deque<Reply> replies_;
  std::function<Reply(const std::string&)> answerer_;
  std::vector<std::string> requests_;
  std::vector<FedMoment> requestMoments_;
  std::string pending_;              // received, not yet a whole request
  std::deque<Outgoing> outgoing_;    // on fed time: what is still to be sent, by moment
};

}  // namespace testsupport
