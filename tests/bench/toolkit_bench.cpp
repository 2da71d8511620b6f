// Cost of the toolkit's commonest screen change: a full-screen window opened
// and closed again, alone and with the frames the terminal is sent.

#include <benchmark/benchmark.h>

#include "platform/console.h"
#include "platform/screen.h"
#include "platform/screen_renderer.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace {

// The largest window there is: its frame fills rows 2-25.
void OpenFullScreen() { toolkit::OpenWindow(1, 3, 2, 24, 79, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "Full Screen"); }

void Prepare() {
  toolkit::ForgetMouseDriver();
  toolkit::ResetMouse();
  toolkit::InitWindows();
  platform::SetColor(15, 1);
  platform::ClearScreen();
  platform::Locate(1, 1);
  platform::PrintText(" File  Data  SetUp");
}

void BM_OpenCloseFullScreenWindow(benchmark::State& state) {
  platform::HeadlessConsole console;
  Prepare();
  for (auto _ : state) {
    OpenFullScreen();
    toolkit::CloseWindow(1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OpenCloseFullScreenWindow);

// The same with the two frames rendered for the terminal: the bytes counter
// is what one open and close sends.
void BM_OpenCloseFullScreenWindowRendered(benchmark::State& state) {
  platform::HeadlessConsole console;
  Prepare();
  platform::ScreenRenderer renderer;
  renderer.Render(platform::Frame::Capture());
  std::size_t bytes = 0;
  for (auto _ : state) {
    OpenFullScreen();
    bytes += renderer.Render(platform::Frame::Capture()).size();
    toolkit::CloseWindow(1);
    bytes += renderer.Render(platform::Frame::Capture()).size();
  }
  state.counters["terminal_bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenCloseFullScreenWindowRendered);

}  // namespace
