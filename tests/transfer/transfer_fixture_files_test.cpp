// The files that the end-to-end test of Program and Read compares with:
// the simulated radio's memory after the data file two_systems_v16.dat was
// programmed into a fresh radio, and the data file that F2 writes after a
// Clear and a Read of that radio. Both follow from the memory image's rules;
// these tests keep them in step with the program (WRITE_TRANSFER_FIXTURES=1
// writes them anew).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "main/clear_command.h"
#include "main/data_file_format.h"
#include "main/shared_data.h"
#include "support/simulated_radio.h"
#include "transfer/sample_configurations.h"
#include "transfer/transfer_fixture.h"

namespace transfer_test {
namespace {

using testsupport::SimulatedRadio;

std::string DataDir() {
  const char* dir = std::getenv("RADIO_TEST_DATA");
  if (dir != nullptr) return dir;
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

bool Writing() { return std::getenv("WRITE_TRANSFER_FIXTURES") != nullptr; }

// A radio fresh from the factory, as the simulated radio starts.
SimulatedRadio::Memory FreshRadio() {
  SimulatedRadio::Memory memory;
  memory.fill(0xFF);
  for (int a = 0; a < 0x40; ++a) memory[static_cast<std::size_t>(a)] = 0;
  memory[0x1F] = 0x41;
  memory[0x28] = 0x21;
  memory[0x31] = 0x12;
  memory[0x32] = 0x34;
  memory[0x33] = 0x56;
  return memory;
}

class TransferFixtureFiles : public TransferTest {
 protected:
  TransferFixtureFiles() {
    const std::string bytes = ReadFile(DataDir() + "/files/two_systems_v16.dat");
    EXPECT_EQ(mz::ReadDataFileContents(bytes, mz::Data()), mz::DataFileVerdict::Loaded);
  }
  // Programmed with NO to the protection question: the area stays erased.
  static SimulatedRadio::Memory Programmed() {
    SimulatedRadio::Memory memory = FreshRadio();
    mz::ProgrammingData data = mz::Data();
    for (const mz::ImageLine& line : mz::EncodeImage(data)) {
      for (int i = 0; i < 16; ++i) {
        memory[static_cast<std::size_t>(mz::BlockAddress(line.Place.Block) + i)] = line.Bytes[static_cast<std::size_t>(i)];
      }
    }
    return memory;
  }
};

TEST_F(TransferFixtureFiles, TheRadioMemoryAfterProgram) {
  const std::string path = DataDir() + "/transfer/two_systems_v16.mem";
  if (Writing()) SimulatedRadio::WriteMemoryFile(path, Programmed());
  EXPECT_EQ(SimulatedRadio::ReadMemoryFile(path), Programmed());
}

TEST_F(TransferFixtureFiles, TheDataFileAfterClearAndRead) {
  const SimulatedRadio::Memory memory = Programmed();
  PressEnter();
  mz::DeleteAllSystems();
  const mz::ProgrammingData read = ReadBack(mz::Data(), memory);
  const std::string path = DataDir() + "/transfer/two_systems_v16_read.dat";
  const std::string contents = *mz::DataFileContents(read);
  if (Writing()) std::ofstream(path, std::ios::binary) << contents;
  EXPECT_EQ(ReadFile(path), contents);
}

}  // namespace
}  // namespace transfer_test
