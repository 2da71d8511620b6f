// What one move of the menu cursor costs: the time of one turn of the menu
// (the key read, the cursor taken off one item and drawn on the next, the
// frame rendered) and the terminal bytes that frame sends.

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/screen_renderer.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"

namespace {

// Scripted input with an idle poll after every event, the way a person's
// keys come, so that each key is followed by a frame; frames go through the
// terminal renderer and their bytes are counted.
class RenderingConsole final : public platform::Console {
 public:
  RenderingConsole() {
    platform::SetActiveConsole(this);
    platform::ResetConsoleState();
  }
  ~RenderingConsole() override { platform::SetActiveConsole(nullptr); }

  void Push(platform::InputEvent event) { script_.push_back(std::move(event)); }
  void PollInput(std::deque<platform::InputEvent>& events) override {
    if (idle_ > 0 || script_.empty()) {
      if (idle_ > 0) --idle_;
      return;
    }
    events.push_back(std::move(script_.front()));
    script_.pop_front();
    idle_ = IdlePolls;
  }
  void WaitForInput(std::chrono::milliseconds, const std::vector<int>&) override {}
  void Present() override {
    const std::string bytes = renderer_.Render(platform::Frame::Capture());
    bytes_ += bytes.size();
    if (!bytes.empty()) ++frames_;
  }
  void Bell() override {}
  bool MouseAvailable() const override { return false; }

  bool ScriptDone() const { return script_.empty(); }
  std::size_t bytes() const { return bytes_; }
  std::size_t frames() const { return frames_; }

 private:
  std::deque<platform::InputEvent> script_;
  static constexpr int IdlePolls = 4;
  int idle_ = 0;
  platform::ScreenRenderer renderer_;
  std::size_t bytes_ = 0;
  std::size_t frames_ = 0;
};

void DefineFileMenu() {
  using toolkit::SetMenuEntry;
  toolkit::InitMenus();
  SetMenuEntry(1, 0, 1, "File", 1);
  SetMenuEntry(1, 1, 1, "Load      F4", 1);
  SetMenuEntry(1, 2, 1, "Save      F2", 1);
  SetMenuEntry(1, 3, 1, "Delete      ", 1);
  SetMenuEntry(1, 4, 1, "Print     F5", 1);
  SetMenuEntry(1, 5, 1, "-", 1);
  SetMenuEntry(1, 6, 1, "Help      F1", 1);
  SetMenuEntry(1, 7, 1, "Exit      Ctrl-X", 2);
  SetMenuEntry(2, 0, 1, " Data", 2);
  SetMenuEntry(2, 1, 1, "Radio Configuration", 1);
  toolkit::SetMenuColors(0, 7, 4, 8, 15, 0, 12);
  toolkit::LayoutMenuBar();
  platform::SetColor(15, 1);
  platform::ClearScreen();
  toolkit::DrawMenuBar();
  toolkit::EnableMenuBar();
}

void PushAltF(RenderingConsole& console) {
  console.Push(platform::AltEvent{true});
  console.Push(platform::KeyEvent{platform::ExtendedKey(33)});
  console.Push(platform::AltEvent{false});
}

void BM_MenuCursorMove(benchmark::State& state) {
  constexpr int Moves = 1000;
  RenderingConsole console;
  toolkit::ForgetMouseDriver();
  DefineFileMenu();
  std::size_t moveBytes = 0;
  std::size_t moveFrames = 0;
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    state.PauseTiming();
    // The bytes of opening the drop-down and of leaving it are measured
    // apart and taken off.
    PushAltF(console);
    console.Push(platform::KeyEvent{"\x1B"});
    const std::size_t before = console.bytes();
    while (!console.ScriptDone()) toolkit::ReadKeyWithMenu();
    const std::size_t openAndClose = console.bytes() - before;
    const std::size_t framesBefore = console.frames();
    PushAltF(console);
    for (int n = 0; n < Moves; ++n) console.Push(platform::KeyEvent{platform::ExtendedKey(platform::scan::Down)});
    console.Push(platform::KeyEvent{"\x1B"});
    const std::size_t start = console.bytes();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    while (!console.ScriptDone()) toolkit::ReadKeyWithMenu();
    spent += std::chrono::steady_clock::now() - t0;
    state.PauseTiming();
    moveBytes += console.bytes() - start - openAndClose;
    moveFrames += console.frames() - framesBefore;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * Moves);
  state.counters["us_per_move"] = std::chrono::duration<double, std::micro>(spent).count() /
                                  static_cast<double>(state.iterations() * Moves);
  state.counters["bytes_per_move"] =
      static_cast<double>(moveBytes) / static_cast<double>(state.iterations() * Moves);
  state.counters["frames_per_move"] =
      static_cast<double>(moveFrames) / static_cast<double>(state.iterations() * Moves);
}
BENCHMARK(BM_MenuCursorMove)->Unit(benchmark::kMillisecond);

}  // namespace
