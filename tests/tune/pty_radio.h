#pragma once
// A tiny radio in adjustment mode on the far side of a pseudo-terminal, for
// the tuning program's unit tests: it records every command line it gets and
// answers through a handler that a test can replace. By default it acts as a
// sound radio over a 48-byte adjustment memory.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tune_test {

class PtyRadio {
 public:
  // Given a command line without SOH and CR ("1400A0", "18"), what to send back.
  using Responder = std::function<std::string(const std::string& line)>;

  PtyRadio() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
    slavePath_ = ::ptsname(master_);
    // Held open so that the master side never sees a hang-up while the
    // program under test closes and reopens the port.
    slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    ::tcgetattr(slave_, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave_, TCSANOW, &tio);
    memory_.fill(0);
    thread_ = std::thread([this] { Run(); });
  }
  ~PtyRadio() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) ::close(master_);
    ::close(slave_);
  }
  PtyRadio(const PtyRadio&) = delete;
  PtyRadio& operator=(const PtyRadio&) = delete;

  const std::string& path() const { return slavePath_; }

  void SetResponder(Responder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
  }
  void SetEcho(bool echo) { echo_ = echo; }
  void SetReading(std::string digits) {
    std::lock_guard lock(mutex_);
    reading_ = std::move(digits);
  }
  void SetByte(int address, std::uint8_t value) {
    std::lock_guard lock(mutex_);
    memory_.at(static_cast<std::size_t>(address)) = value;
  }
  std::uint8_t Byte(int address) {
    std::lock_guard lock(mutex_);
    return memory_.at(static_cast<std::size_t>(address));
  }
  // Command lines received so far, without SOH and CR.
  std::vector<std::string> Commands() {
    std::lock_guard lock(mutex_);
    return commands_;
  }
  std::vector<std::string> CommandsStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& c : Commands()) {
      if (c.rfind(prefix, 0) == 0) found.push_back(c);
    }
    return found;
  }
  void ClearCommands() {
    std::lock_guard lock(mutex_);
    commands_.clear();
  }
  // The cable is pulled out after the radio has answered a command that
  // starts with prefix.
  void HangUpAfter(std::string prefix) {
    std::lock_guard lock(mutex_);
    hangUpAfter_ = std::move(prefix);
  }
  // The cable is pulled out now: the program's side of the line is gone.
  void HangUp() {
    stop_ = true;
    thread_.join();
    ::close(master_);
    master_ = -1;
  }

  // What a sound radio answers.
  std::string SoundAnswer(const std::string& line) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    const std::string command = line.substr(0, 2);
    if (command == "14" && line.size() >= 6) {
      const int at = std::stoi(line.substr(2, 4), nullptr, 16);
      std::string answer = "\x01" "14";
      for (int k = 0; k < 16; ++k) {
        const std::uint8_t b = memory_.at(static_cast<std::size_t>((at + k) % 48));
        answer += Hex[b >> 4];
        answer += Hex[b & 15];
      }
      return answer + "\r";
    }
    if (command == "11" && line.size() >= 8) {
      const int at = std::stoi(line.substr(2, 4), nullptr, 16);
      memory_.at(static_cast<std::size_t>(at % 48)) = static_cast<std::uint8_t>(std::stoi(line.substr(6, 2), nullptr, 16));
      return "\x06";
    }
    if (command == "52") return "\x01" "52" + reading_ + "\r";
    return "\x06";
  }

 private:
  void Run() {
    std::string pending;
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      char buffer[256];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      pending.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t cr; (cr = pending.find('\r')) != std::string::npos;) {
        std::string raw = pending.substr(0, cr + 1);
        pending.erase(0, cr + 1);
        const std::size_t soh = raw.find('\x01');
        const std::string line = soh == std::string::npos ? raw.substr(0, raw.size() - 1)
                                                          : raw.substr(soh + 1, raw.size() - soh - 2);
        std::string answer;
        bool hangUp = false;
        {
          std::lock_guard lock(mutex_);
          commands_.push_back(line);
          answer = responder_ ? responder_(line) : SoundAnswer(line);
          hangUp = !hangUpAfter_.empty() && line.rfind(hangUpAfter_, 0) == 0;
        }
        if (echo_) answer = raw + answer;
        if (!answer.empty()) (void)!::write(master_, answer.data(), answer.size());
        if (hangUp) {
          ::close(master_);
          master_ = -1;
          return;
        }
      }
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> echo_{false};
  std::mutex mutex_;
  Responder responder_;
  std::array<std::uint8_t, 48> memory_{};
  std::string reading_ = "5A";
  std::string hangUpAfter_;
  std::vector<std::string> commands_;
};

}  // namespace tune_test
