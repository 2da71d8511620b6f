#pragma once
// Program and Read against the simulated radio, with a person at the
// console who answers the questions and alerts as the test tells them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "main/shared_data.h"
#include "main/transfer_port.h"
#include "support/simulated_radio.h"
#include "transfer/operator_console.h"
#include "transfer/program_radio.h"
#include "transfer/radio_image.h"
#include "transfer/read_radio.h"
#include "transfer/transfer_fixture.h"

namespace transfer_test {

inline const std::string Enter = OperatorConsole::Enter;
inline const std::string Tab = OperatorConsole::Tab;
inline const std::string Esc = OperatorConsole::Esc;

inline const std::string ProgrammedAlert = "MZ417T radio is programmed";
inline const std::string ReadAlert = "Successfully read from";
inline const std::string FailedAlert = "Communication failed";
inline const std::string ModelAlert = "This is not a MZ417T radio!";

class FlowTest : public TransferBase {
 protected:
  void StartRadio(const std::vector<std::string>& options, const testsupport::SimulatedRadio::Memory* start = nullptr) {
    // The radio before goes first: a new one started beside it would hold
    // its input open, and it would end only when killed.
    radio.reset();
    radio = std::make_unique<testsupport::SimulatedRadio>(options, start);
  }
  // The dispatcher's part: the port open with nothing waiting.
  void OpenPort() {
    mz::TransferPort().OpenDevice(radio->DevicePath());
    mz::TransferPort().DropInput();
  }
  void Program() {
    OpenPort();
    mz::ProgramRadio();
    mz::TransferPort().Close();
  }
  void Read() {
    OpenPort();
    mz::ReadRadio();
    mz::TransferPort().Close();
  }
  // The answers of a user who lets a Program or Read go its way: NO to
  // password protection, OK to every alert, Yes to giving up.
  void PlainAnswers() {
    op.When("PASSWORD INQUIRY", {Enter}, 10);
    op.When("Not Acknowledgment", {Enter}, 10);
    op.When("Cannot program the MZ417T", {Enter}, 10);
    op.When("Failed communication with the MZ417T", {Enter}, 10);
    op.When(ModelAlert, {Enter}, 10);
    op.When(ProgrammedAlert, {Enter}, 10);
    op.When(ReadAlert, {Enter}, 10);
    op.When("Device", {Enter}, 10);
    op.When("Cannot continue", {Enter}, 10);
  }
  // Every written block holds its bytes of data's image.
  static void ExpectImageIn(const testsupport::SimulatedRadio::Memory& memory, mz::ProgrammingData data) {
    for (const mz::ImageLine& line : mz::EncodeImage(data)) {
      for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(memory[static_cast<std::size_t>(mz::BlockAddress(line.Place.Block) + i)],
                  line.Bytes[static_cast<std::size_t>(i)])
            << "block " << line.Place.Block << " byte " << i;
      }
    }
  }

  OperatorConsole op;
  std::unique_ptr<testsupport::SimulatedRadio> radio;
};

}  // namespace transfer_test
