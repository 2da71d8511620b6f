// What the terminal is sent for a frame, and how long the renderer takes to
// work it out: a one-cell change (a key typed into an edit field) and a
// full-screen change (a new window over everything).

#include <benchmark/benchmark.h>

#include "platform/screen_renderer.h"

namespace platform {
namespace {

Frame Pattern(std::uint8_t shift) {
  Frame frame;
  for (std::size_t i = 0; i < frame.cells.size(); ++i) {
    const auto n = static_cast<std::uint8_t>(i + shift);
    frame.cells[i] = {static_cast<std::uint8_t>(0x20 + n % 0xDF), static_cast<std::uint8_t>(0x10 + (i / 80) % 0x70)};
  }
  return frame;
}

void BM_RenderOneCellChange(benchmark::State& state) {
  ScreenRenderer renderer;
  Frame frame = Pattern(0);
  renderer.Render(frame);
  std::size_t bytes = 0;
  std::uint8_t ch = 'A';
  for (auto _ : state) {
    frame.at(12, 40).character = ch;
    ch = ch == 'A' ? 'B' : 'A';
    const std::string out = renderer.Render(frame);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RenderOneCellChange);

void BM_RenderFullScreenChange(benchmark::State& state) {
  ScreenRenderer renderer;
  const Frame a = Pattern(0);
  const Frame b = Pattern(1);
  renderer.Render(a);
  std::size_t bytes = 0;
  bool flip = false;
  for (auto _ : state) {
    const std::string out = renderer.Render(flip ? a : b);
    flip = !flip;
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RenderFullScreenChange);

void BM_RenderNoChange(benchmark::State& state) {
  ScreenRenderer renderer;
  const Frame frame = Pattern(0);
  renderer.Render(frame);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.Render(frame));
}
BENCHMARK(BM_RenderNoChange);

}  // namespace
}  // namespace platform
