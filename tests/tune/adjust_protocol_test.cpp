#include "tune/adjust_protocol.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/dos_error.h"
#include "platform/serial_port.h"
#include "tune/pty_radio.h"
#include "tune/tune_main.h"

namespace tune {
namespace {

using namespace std::chrono_literals;
using tune_test::PtyRadio;
using Strings = std::vector<std::string>;

constexpr std::chrono::milliseconds ShortTime{250};

struct Line {
  PtyRadio radio;
  platform::SerialPort port;
  AdjustLink link{port, ShortTime};
  Line() { port.OpenDevice(radio.path(), platform::StopBits::Two); }
};

TEST(AdjustProtocol, AnswersEndAtAckNakOrALineThatIsNotTheEcho) {
  struct Case {
    const char* name;
    std::string reply;
    bool echo;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"ack", "\x06", false, "\x06"},
      {"nak", "\x15", false, "\x15"},
      {"text before ack", "AB\x06", false, "AB\x06"},
      {"line", "\x01" "52" "3F\r", false, "\x01" "52" "3F\r"},
      {"echo then answer", "\x01" "52" "3F\r", true, "\x01" "52" "3F\r"},
      {"silence", "", false, "TIME OUT"},
      {"no end within the second", "\x01" "5236", false, "TIME OUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line line;
    line.radio.SetEcho(c.echo);
    line.radio.SetResponder([&](const std::string&) { return c.reply; });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(line.link.SendCommand("52", "3"), c.answer);
    const auto took = std::chrono::steady_clock::now() - start;
    if (c.answer == TimeOutAnswer) {
      EXPECT_GE(took, ShortTime);
    }
    EXPECT_EQ(line.radio.Commands(), Strings{"523"});
    EXPECT_EQ(line.link.TimeoutFlag, 0);
  }
}

TEST(AdjustProtocol, AStaleAnswerIsNotTakenForTheNextCommand) {
  Line line;
  line.radio.SetResponder([](const std::string& l) { return l == "18" ? std::string("A\rA\r") : std::string("B\r"); });
  EXPECT_EQ(line.link.SendCommand("18", ""), "A\r");
  EXPECT_EQ(line.link.SendCommand("31", "01"), "B\r");
}

TEST(AdjustProtocol, AnAnswerThatComesAfterItsSecondIsNotTakenForTheNextCommand) {
  Line line;
  int hellos = 0;
  line.radio.SetResponder([&](const std::string& l) {
    if (l == "18" && ++hellos == 1) std::this_thread::sleep_for(ShortTime * 3 / 2);
    return l == "18" ? std::string("A\r") : std::string("B\r");
  });
  EXPECT_EQ(line.link.SendCommand("18", ""), TimeOutAnswer);
  EXPECT_EQ(line.link.SendCommand("31", "01"), "B\r");
  EXPECT_EQ(line.link.SendCommand("18", ""), "A\r");
}

TEST(AdjustProtocol, StoresTellARefusalFromNoAnswerAtAll) {
  const std::vector<std::tuple<const char*, std::string, bool, StoreResult>> cases = {
      {"ack", "\x06", false, StoreResult::Taken},
      {"nak", "\x15", false, StoreResult::Refused},
      {"garbage", "?%#\r", false, StoreResult::Taken},
      {"echo, no acknowledgement", "", true, StoreResult::Taken},
      {"nothing at all", "", false, StoreResult::Unanswered},
  };
  for (const auto& [name, reply, echo, result] : cases) {
    SCOPED_TRACE(name);
    Line line;
    line.radio.SetEcho(echo);
    line.radio.SetResponder([&](const std::string&) { return reply; });
    EXPECT_EQ(line.link.Store("000A", "40"), result);
  }
}

TEST(AdjustProtocol, TheReleaseOnTheWayOutDoesNotWaitOutASecondPerLine) {
  PtyRadio radio;
  platform::SerialPort port;
  port.OpenDevice(radio.path(), platform::StopBits::Two);
  AdjustLink link(port, std::chrono::milliseconds{1000});
  radio.SetResponder([](const std::string&) { return std::string(); });
  EXPECT_EQ(link.SendCommand("31", "01"), TimeOutAnswer);
  radio.ClearCommands();
  const auto start = std::chrono::steady_clock::now();
  link.ReleaseTransmitter();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_EQ(radio.Commands(), (Strings{"21006E1", "21006F0", "51", "210FFEE"}));
}

TEST(AdjustProtocol, RegisterOperationsSendTheirLines) {
  Line line;
  line.link.SetPowerByte(64, 1);
  line.link.SetPowerByte(77, 0);
  line.link.SetFrequencyCode("0FED9");
  line.link.SetRegister2(16, 5);
  line.link.SetToneRegister(6);
  line.link.SetRadioMode("T");
  line.link.SetRadioMode("B");
  line.link.SetRadioMode("X");
  EXPECT_EQ(line.radio.Commands(),
            (Strings{"21006E0", "21006F8", "51", "21006E1", "21006F0", "51", "21006B0", "21006CF", "21006DE", "21006ED",
                     "21006F9", "63", "31121005", "317606", "210FFED", "210FFEE", "210FFEF"}));
  line.radio.ClearCommands();
  line.link.InitTestMode();
  EXPECT_EQ(line.radio.Commands(), (Strings{"3101", "21006C0", "21006D3", "21006EF", "21006F0", "61"}));
}

TEST(AdjustProtocol, StoreByteFailsOnlyWhenTheRadioRefuses) {
  Line line;
  EXPECT_TRUE(line.link.StoreByte("000A", "40"));
  EXPECT_EQ(line.radio.Byte(0x0A), 0x40);
  line.radio.SetResponder([](const std::string&) { return std::string("\x15"); });
  EXPECT_FALSE(line.link.StoreByte("000A", "41"));
  // A radio may give no answer to a write: that is no refusal.
  line.radio.SetResponder([](const std::string&) { return std::string(); });
  EXPECT_TRUE(line.link.StoreByte("000A", "42"));
}

TEST(AdjustProtocol, HelloStopsAtTheFirstAnswerOfAnyKindAndGivesUpAfterFive) {
  Line line;
  line.radio.SetResponder([](const std::string&) { return std::string("\x15"); });
  EXPECT_TRUE(HelloRadio(line.link));
  EXPECT_EQ(line.radio.Commands(), Strings{"18"});

  line.radio.ClearCommands();
  line.radio.SetResponder([](const std::string&) { return std::string(); });
  EXPECT_FALSE(HelloRadio(line.link));
  EXPECT_EQ(line.radio.Commands(), Strings(5, "18"));
}

TEST(AdjustProtocol, ALostLineIsReportedAfterAFewTriesNotRetriedForever) {
  Line line;
  line.radio.HangUp();
  const auto start = std::chrono::steady_clock::now();
  try {
    line.link.SendCommand("18", "");
    FAIL() << "no error";
  } catch (const platform::DosException& e) {
    EXPECT_EQ(e.code(), platform::DosError::DeviceIoError);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  // Releasing the transmitter on the way out must not throw on a dead line.
  line.link.ReleaseTransmitter();
}

TEST(AdjustProtocol, HexDigits) {
  EXPECT_EQ(HexText(0), "0");
  EXPECT_EQ(HexText(777), "309");
  EXPECT_EQ(TwoDigits(5), "05");
  EXPECT_EQ(TwoDigits(0x190), "90");
}

}  // namespace
}  // namespace tune
