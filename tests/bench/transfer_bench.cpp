// Programming and reading a full radio (all 110 memories) against the
// simulated radio on a line paced at 9600 baud. What the bytes need on such a
// line (10 bits a character, both ways) is the floor; the counter line_ratio
// is the time taken over that floor, and should stay within 1.10.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "main/shared_data.h"
#include "main/transfer_port.h"
#include "support/simulated_radio.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"
#include "transfer/operator_console.h"
#include "transfer/program_radio.h"
#include "transfer/radio_line.h"
#include "transfer/read_radio.h"
#include "transfer/sample_configurations.h"

namespace {

using testsupport::SimulatedRadio;
using transfer_test::OperatorConsole;

constexpr double Baud = 9600;
constexpr double BitsPerCharacter = 10;

enum class Direction { Program, Read };

// Adds both directions as if they never overlapped: 960 characters in total make 1 second.
double LineSeconds(const SimulatedRadio& radio) {
  const auto stats = radio.Stats();
  const double characters = static_cast<double>(stats.at("received") + stats.at("sent"));
  return characters * BitsPerCharacter / Baud;
}

// The data and state records are program-wide, so without the reset an iteration would start from
// what the one before left behind.
void FreshProgram() {
  toolkit::ForgetMouseDriver();
  mz::Data() = mz::ProgrammingData{};
  mz::State() = mz::ProgramState{};
  mz::InitDataAndTables();
  toolkit::InitWindows();
  mz::SetPollCycle(mz::DefaultPollCycle);
}

void Transfer(benchmark::State& state, Direction direction) {
  double ratio = 0;
  double characters = 0;
  for (auto _ : state) {
    OperatorConsole op;
    FreshProgram();
    op.SetStuckAfter(std::chrono::seconds(60));
    // The answers cover both directions and the failure box, so one script serves either transfer.
    op.When("PASSWORD INQUIRY", {OperatorConsole::Enter}, 5);
    op.When("MZ417T radio is programmed", {OperatorConsole::Enter}, 5);
    op.When("Successfully read from", {OperatorConsole::Enter}, 5);
    op.When("Communication failed", {OperatorConsole::Esc}, 5);

    const mz::ProgrammingData full = transfer_test::FullConfiguration();
    const SimulatedRadio::Memory memory = transfer_test::RadioHolding(full);
    // A radio to be read starts with the full configuration in its memory; one to be programmed is
    // given none.
    SimulatedRadio radio({"--baud", "9600"}, direction == Direction::Read ? &memory : nullptr);
    // Has to follow FreshProgram, which would replace the configuration with an empty one.
    if (direction == Direction::Program) mz::Data() = full;
    mz::TransferPort().OpenDevice(radio.DevicePath());
    mz::TransferPort().DropInput();

    // The clock covers the transfer alone: starting the simulated radio, opening the line and
    // closing it stay outside.
    const auto start = std::chrono::steady_clock::now();
    if (direction == Direction::Program) {
      mz::ProgramRadio();
    } else {
      mz::ReadRadio();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    mz::TransferPort().Close();
    state.SetIterationTime(took.count());

    const char* success = direction == Direction::Program ? "MZ417T radio is programmed" : "Successfully read from";
    if (!op.SawText(success)) {
      // SkipWithError does not leave the loop by itself, so the break is needed; it also keeps a
      // failed transfer out of the ratio.
      state.SkipWithError("the transfer did not succeed");
      break;
    }
    radio.Stop();
    // Overwritten on each round, so the counters show the last transfer and not an average. A
    // transfer of 11.5 s whose bytes need 10 s gives 1.15.
    ratio = took.count() / LineSeconds(radio);
    const auto stats = radio.Stats();
    characters = static_cast<double>(stats.at("received") + stats.at("sent"));
  }
  state.counters["line_ratio"] = ratio;
  state.counters["characters"] = characters;
  // This only prints a message; the benchmark itself does not fail.
  if (ratio > 1.10) std::fprintf(stderr, "line_ratio %.3f is more than 10 %% over the line's time\n", ratio);
}

void BM_ProgramFullRadio(benchmark::State& state) { Transfer(state, Direction::Program); }
void BM_ReadFullRadio(benchmark::State& state) { Transfer(state, Direction::Read); }

// UseManualTime makes the report use the time that Transfer sets, not the whole loop body with its
// set-up.
BENCHMARK(BM_ProgramFullRadio)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadFullRadio)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace
