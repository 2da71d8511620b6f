#pragma once
// The far end of the line for tests of single exchanges: a pseudo-terminal
// whose master side answers each request (a line ending in CR, or a CAN) with
// the next reply of a script, piece by piece with pauses between the pieces,
// so that a test decides exactly what the program finds in each of its polls.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace transfer_test {

struct Piece {
  int delayMs = 0;  // before these bytes go out
  std::string bytes;
};
using Reply = std::vector<Piece>;

class ScriptedLine {
 public:
  ScriptedLine() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
    path_ = ::ptsname(master_);
    keeper_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    ::tcgetattr(keeper_, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(keeper_, TCSANOW, &tio);
    thread_ = std::thread([this] { Run(); });
  }
  ~ScriptedLine() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) ::close(master_);
    ::close(keeper_);
  }
  ScriptedLine(const ScriptedLine&) = delete;
  ScriptedLine& operator=(const ScriptedLine&) = delete;

  const std::string& path() const { return path_; }

  // The reply to the next request that has none yet; a request without a
  // reply in the script gets silence.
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

  // Everything received, requests in order, each with its CR.
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // The cable goes: the program's next read or write finds the line gone.
  void HangUp() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(master_);
    master_ = -1;
    ::close(keeper_);
    keeper_ = ::open("/dev/null", O_RDONLY);
  }

 private:
  void Run() {
    std::string pending;
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 5) <= 0) continue;
      char buffer[256];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      pending.append(buffer, static_cast<std::size_t>(n));
      for (;;) {
        std::size_t end = std::string::npos;
        if (!pending.empty() && pending[0] == '\x18') {
          end = 0;
        } else {
          end = pending.find('\r');
        }
        if (end == std::string::npos) break;
        std::string request = pending.substr(0, end + 1);
        pending.erase(0, end + 1);
        Reply reply;
        {
          std::lock_guard lock(mutex_);
          requests_.push_back(request);
          if (!replies_.empty()) {
            reply = std::move(replies_.front());
            replies_.pop_front();
          }
        }
        for (const Piece& piece : reply) {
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
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::deque<Reply> replies_;
  std::vector<std::string> requests_;
};

}  // namespace transfer_test
