/*
 * Types scripted keys into the password and message dialog and checks what it returns, what it
 * leaves in the shared data and what it shows. The table of cases plays whole entries, in which
 * the dialog must return before the keys run out. The two tests after it let the keys run out in
 * the middle of an entry on purpose, so that the open dialog can be examined on the screen.
 */
#include "transfer/password_dialogs.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "main/shared_data.h"
#include "transfer/transfer_fixture.h"

namespace transfer_test {
namespace {

struct EntryCase {
  const char* name;
  int mode;
  std::string keys;  // one key a character: "\r" Enter, "\x1b" Esc, "\t" Tab, "\b" Backspace
  // 0 when the text was accepted, 1 when the user cancelled or failed the verification three
  // times.
  int result;
  std::string password;  // RadioPassword afterwards
  std::string message;   // RadioMessage afterwards
  // Lets GoogleTest name the case in its messages instead of dumping the bytes of the struct.
  friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

class EditPasswordOrMessageTest : public TransferTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EditPasswordOrMessageTest, LeavesTheTextsAsTheUserDecided) {
  const EntryCase& c = GetParam();
  mz::Data().RadioPassword = "";
  // A message that differs from the empty string shows whether the dialog left it alone or
  // overwrote it.
  mz::Data().RadioMessage = "prev";
  console.PushText(c.keys);
  int result = -1;
  // True would mean that the dialog still waited for a key after the script ended, and result
  // would then mean nothing.
  ASSERT_FALSE(RunUntilInputEnds([&] { result = mz::EditPasswordOrMessage(c.mode); })) << ScreenDump();
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(mz::Data().RadioPassword, c.password);
  EXPECT_EQ(mz::Data().RadioMessage, c.message);
  if (c.mode == mz::PasswordMode && c.result == 0) {
    EXPECT_EQ(mz::State().TypedPassword, c.password);
  }
  // Every window it opened is closed again.
  EXPECT_EQ(toolkit::WindowState().OpenCount, 0);
}

const std::string Ok = "\r";  // ends the entry line, then presses OK

// A password is entered twice, so "abc\r" + Ok comes twice: one Enter ends the line, the next
// presses OK. A full line (8 characters for a password, 23 for a message) ends by itself and needs
// no Enter of its own; a ninth character then falls on the buttons and has no effect. The extra
// "\r" after a refused entry closes its alert. Three Tabs lead from OK over Cancel and Help back
// to an empty entry line.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditPasswordOrMessageTest,
    ::testing::Values(
        EntryCase{"PasswordAndItsVerification", 0, "abc\r" + Ok + "abc\r" + Ok, 0, "abc", "prev"},
        EntryCase{"EighthCharacterEndsTheEntry", 0, "abcdefgh" + Ok + "abcdefgh" + Ok, 0, "abcdefgh", "prev"},
        EntryCase{"NinthCharacterCannotBeTyped", 0, "abcdefghi" + Ok + "abcdefgh" + Ok, 0, "abcdefgh", "prev"},
        EntryCase{"BackspaceTakesTheLastCharacterBack", 0, "\babx\bc\r" + Ok + "abc\r" + Ok, 0, "abc", "prev"},
        EntryCase{"BlanksAroundAreDropped", 0, " a \r" + Ok + "a\r" + Ok, 0, "a", "prev"},
        EntryCase{"BlankInsideIsRefused", 0, "a b\r" + Ok + "\r" + "xy\r" + Ok + "xy\r" + Ok, 0, "xy", "prev"},
        EntryCase{"EmptyPasswordIsRefused", 0, "\r" + Ok + "\r" + "\x1b\x1b", 1, "", "prev"},
        EntryCase{"RightAtTheSecondAttempt", 0, "abc\r" + Ok + "x\r" + Ok + "\r" + "abc\r" + Ok, 0, "abc", "prev"},
        EntryCase{"ThreeWrongVerifications", 0,
                  "abc\r" + Ok + "x\r" + Ok + "\r" + "y\r" + Ok + "\r" + "z\r" + Ok + "\r", 1, "abc", "prev"},
        EntryCase{"EscOnTheButtonsCancels", 0, "abc\r\x1b", 1, "", "prev"},
        EntryCase{"EscInTheVerificationDoesNothing", 0, "abc\r" + Ok + "abc\r\x1b" + Ok, 0, "abc", "prev"},
        EntryCase{"CancelButton", 0, "abc\r\t\r", 1, "", "prev"},
        EntryCase{"TabFromHelpStartsAFreshEntry", 0, "zz\r\t\t\t" + std::string("abc\r") + Ok + "abc\r" + Ok, 0,
                  "abc", "prev"},
        EntryCase{"HelpThenBackToTheEntry", 0, "zz\r\t\t\r\r\t" + std::string("abc\r") + Ok + "abc\r" + Ok, 0, "abc",
                  "prev"},
        EntryCase{"Message", 1, "Hello\r" + Ok, 0, "", "Hello"},
        EntryCase{"MessageTrimmed", 1, "  Hi  \r" + Ok, 0, "", "Hi"},
        EntryCase{"EmptyMessage", 1, "\r" + Ok, 0, "", ""},
        EntryCase{"MessageOfTwentyThreeEndsByItself", 1, std::string(23, 'm') + Ok, 0, "", std::string(23, 'm')},
        EntryCase{"MessageCancelButton", 1, "Hi\r\t\r", 1, "", " "},
        EntryCase{"MessageEsc", 1, "Hi\r\x1b", 1, "", "prev"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferTest, ThePasswordIsTypedBlindTheMessageInClear) {
  console.PushText("secret");
  EXPECT_TRUE(RunUntilInputEnds([] { mz::EditPasswordOrMessage(mz::PasswordMode); }));
  EXPECT_TRUE(ScreenHas("PASSWORD OPTION"));
  EXPECT_TRUE(ScreenHas("******"));
  EXPECT_FALSE(ScreenHas("secret")) << ScreenDump();

  // The first dialog was broken off with its windows open, so the window records start afresh.
  toolkit::InitWindows();
  console.PushText("Hello there");
  EXPECT_TRUE(RunUntilInputEnds([] { mz::EditPasswordOrMessage(mz::MessageMode); }));
  EXPECT_TRUE(ScreenHas("MESSAGE OPTION"));
  EXPECT_TRUE(ScreenHas("Hello there"));
}

TEST_F(TransferTest, TheVerificationAsksAgainBlind) {
  // The two Enters end the first entry and press OK; "sec" is then typed into the verification.
  console.PushText("secret\r\rsec");
  EXPECT_TRUE(RunUntilInputEnds([] { mz::EditPasswordOrMessage(mz::PasswordMode); }));
  EXPECT_TRUE(ScreenHas("VERIFY PASSWORD"));
  EXPECT_TRUE(ScreenHas("Re-Enter your PASSWORD!"));
  // The fragment would also be found in "secret", so this covers both entries.
  EXPECT_FALSE(ScreenHas("sec")) << ScreenDump();
}

}  // namespace
}  // namespace transfer_test
