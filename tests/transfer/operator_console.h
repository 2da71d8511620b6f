#pragma once
// A console with a person in front of it: the test tells it which keys to
// press when a text shows up on the screen ("Communication failed" -> Enter),
// so a whole Program or Read runs through its questions and alerts the way a
// user would take it, whatever the moment each one comes up. A program that
// waits for a key no rule gives is stopped with Stuck after a while.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/screen.h"

namespace transfer_test {

struct Stuck : std::runtime_error {
  explicit Stuck(const std::string& screen) : std::runtime_error("waiting for a key no rule gives:\n" + screen) {}
};

class OperatorConsole final : public platform::Console {
 public:
  OperatorConsole() {
    platform::SetActiveConsole(this);
    platform::ResetConsoleState();
  }
  ~OperatorConsole() override { platform::SetActiveConsole(nullptr); }
  OperatorConsole(const OperatorConsole&) = delete;
  OperatorConsole& operator=(const OperatorConsole&) = delete;

  // When text is on the screen, press keys (each as ReadKey returns it);
  // the rule holds for times appearances: once it has answered, the text
  // must leave the screen before it is answered again, so one box gets one
  // answer. The rule given last is tried first, so a test can overrule
  // general answers given before.
  void When(const std::string& text, std::vector<std::string> keys, int times = 1) {
    rules_.push_back({text, std::move(keys), times});
  }
  // Keys pressed at once, before any rule.
  void Type(const std::string& key) { queue_.push_back(key); }

  // The texts of the rules that fired, in order.
  const std::vector<std::string>& Seen() const { return seen_; }
  std::string SeenList() const {
    std::string all;
    for (const auto& s : seen_) all += "[" + s + "] ";
    return all;
  }
  bool SawText(const std::string& text) const {
    for (const auto& s : seen_) {
      if (s == text) return true;
    }
    return false;
  }
  // The moment (of the time in force) its rule first fired.
  std::optional<platform::Clock::time_point> MomentOf(const std::string& text) const {
    for (std::size_t i = 0; i < seen_.size(); ++i) {
      if (seen_[i] == text) return seenAt_[i];
    }
    return std::nullopt;
  }
  int bells() const { return bells_; }
  void SetStuckAfter(std::chrono::milliseconds limit) { stuckAfter_ = limit; }

  static bool ScreenHas(const std::string& text) {
    for (int r = 1; r <= platform::ScreenRows; ++r) {
      if (platform::ScreenRowText(r).find(text) != std::string::npos) return true;
    }
    return false;
  }
  static std::string Screen() {
    std::string all;
    for (int r = 1; r <= platform::ScreenRows; ++r) all += platform::ScreenRowText(r) + "\n";
    return all;
  }

  void PollInput(std::deque<platform::InputEvent>& events) override {
    Rearm();
    if (queue_.empty()) {
      for (auto it = rules_.rbegin(); it != rules_.rend(); ++it) {
        Rule& rule = *it;
        if (rule.armed && rule.times > 0 && ScreenHas(rule.text)) {
          --rule.times;
          for (Rule& other : rules_) {
            if (other.text == rule.text) other.armed = false;
          }
          seen_.push_back(rule.text);
          seenAt_.push_back(platform::Now());
          if (std::getenv("OPERATOR_DEBUG")) std::fprintf(stderr, "FIRE %s\n%s\n", rule.text.c_str(), Screen().c_str());
          queue_.insert(queue_.end(), rule.keys.begin(), rule.keys.end());
          break;
        }
      }
    }
    if (!queue_.empty()) {
      events.push_back(platform::KeyEvent{queue_.front()});
      queue_.pop_front();
      lastKey_ = std::chrono::steady_clock::now();
    }
  }
  void WaitForInput(std::chrono::milliseconds, const std::vector<int>&) override {
    if (queue_.empty() && std::chrono::steady_clock::now() - lastKey_ > stuckAfter_) {
      throw Stuck("after " + SeenList() + "\n" + Screen());
    }
  }
  // The program shows its screen whenever it is about to wait: a box that
  // went is noticed even when no key was read in between.
  void Present() override { Rearm(); }
  void Bell() override { ++bells_; }
  bool MouseAvailable() const override { return false; }

  // The key that stands for a press of Enter, Esc.
  static constexpr const char* Enter = "\r";
  static constexpr const char* Esc = "\x1b";
  static constexpr const char* Tab = "\t";

 private:
  struct Rule {
    std::string text;
    std::vector<std::string> keys;
    int times;
    bool armed = true;
  };

  void Rearm() {
    for (Rule& rule : rules_) {
      if (!rule.armed && !ScreenHas(rule.text)) rule.armed = true;
    }
  }
  std::vector<Rule> rules_;
  std::deque<std::string> queue_;
  std::vector<std::string> seen_;
  std::vector<platform::Clock::time_point> seenAt_;
  int bells_ = 0;
  std::chrono::steady_clock::time_point lastKey_ = std::chrono::steady_clock::now();
  std::chrono::milliseconds stuckAfter_{5000};
};

}  // namespace transfer_test
