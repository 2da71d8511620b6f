#pragma once
// The dialogue with the MZ417T radio on the serial line (the program's file
// 3, TransferPort()). Every line to the radio is a command: SOH, a two-digit
// command, four upper-case hexadecimal address digits, data digits where the
// command has them, CR. CAN alone opens a write exchange. The radio echoes
// each read request line before its answer line, acknowledges CAN and each
// block write with ACK or refuses a block with NAK, and says nothing to a
// one-byte write.
//
//   "11" aaaa dd     write one byte      no answer
//   "12" aaaa        read one byte       echo, then SOH "12" dd CR
//   "13" aaaa + 32   write one block     ACK or NAK
//   "14" aaaa        read one block      echo, then SOH "14" + 32 digits + CR
//   CAN              open a write        ACK
//
// Waits are counted in polling cycles. One poll takes every character that
// is waiting at that moment; a cycle is a fixed stretch of such polls
// (PollCycle), spent waiting on the line rather than spinning, so an idle
// wait uses no processor time. The keyboard is looked at only where a cycle
// ends, so ESC acts at those moments and nowhere else.
//
// Failures of the port itself (device unavailable, I/O errors) are thrown as
// platform::DosException, for the calling operation's error trap.

#include <chrono>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace mz {

inline constexpr char SOH = 0x01;
inline constexpr char CR = 0x0D;
inline constexpr char ACK = 0x06;
inline constexpr char NAK = 0x15;
inline constexpr char CAN = 0x18;
inline constexpr char ESC = 0x1B;

// How a programming or reading operation stands. The exchanges only ever set
// a failure; the operations themselves start it at Well again.
enum class TransferCode {
  Well = 0,
  CommunicationFailure = 1,
  Escaped = 2,
  WrongModel = 5,  // the radio is not an MZ417T
};

// The status of the operation that is running.
extern TransferCode TransferStatus;

// One polling cycle. The radio answers a request as soon as the line has
// brought it (a block write after storing its 16 bytes); a quarter of a
// second a cycle gives it seconds for every answer (19 cycles for an
// acknowledgement, 13 for a block, 10 for a byte) and takes ESC within a
// quarter of a second.
inline constexpr std::chrono::milliseconds DefaultPollCycle{250};
// The short breath before a byte read request.
inline constexpr std::chrono::milliseconds ByteRequestPause{1};
// Cycles of each wait.
inline constexpr int AckWaitCycles = 19;        // WaitForAck, and the protection area's CAN exchange
inline constexpr int ReplyWaitCycles = 13;      // ReadReplyLine, counted again from the echo
inline constexpr int ByteReadCycles = 10;       // ReadRadioByte
inline constexpr int ProtectionReadCycles = 13; // the protection area's byte reads

// The cycle in force; tests shorten it so that a silent radio is given up
// quickly.
std::chrono::milliseconds PollCycle();
void SetPollCycle(std::chrono::milliseconds cycle);

// One polling cycle of a wait. Poll takes every character waiting at that
// moment; when there is none and the caller would only poll again, it waits
// on the line until a character comes or the cycle is over, which stands for
// the empty polls of the cycle.
class PollingCycle {
 public:
  PollingCycle() { Restart(); }
  void Restart();
  bool Ended() const;
  std::string Poll(bool waitForLine = true);

 private:
  platform::Deadline end_;
};

// True when the key read without waiting at the end of a cycle is ESC.
bool EscapePressed();

// The four address digits: blanks at both ends dropped, the last four
// characters kept, "0" put in front up to four ("1F" -> "001F").
std::string RadioAddressText(std::string_view address);

// The byte at address (a hexadecimal text as "001F") as two upper-case
// hexadecimal digits, or "" when no valid answer came. Shows nothing, never
// looks at the keyboard, leaves TransferStatus alone.
std::string ReadRadioByte(std::string_view address);

// Waits for ACK or NAK after a CAN or a block write. ACK leaves
// TransferStatus as it is; NAK (also with an ACK beside it) sets
// CommunicationFailure after the "Not Acknowledgment" alert; all cycles
// without either set CommunicationFailure silently; ESC at the end of a cycle
// sets Escaped. Clears the status text of the current window (the wait box)
// when the answer comes.
void WaitForAck();

// Sends CAN and waits for its ACK, with ".... Programming ...." in the wait
// box; a communication failure is reported with "Cannot program the MZ417T".
void SendCanAndWait();

// Sends a block write line (SOH "13", the address and the 32 data digits,
// without its CR) and waits for its ACK, reporting as SendCanAndWait.
void SendBlockAndWait(std::string_view line);

// Collects one answer line after a "14" request into Kbd, dropping the
// echo: CommunicationFailure when no line comes, Escaped on ESC. The wait
// starts again once, at the echo; later short lines are dropped without
// prolonging it.
void ReadReplyLine();

// Reads block k (1-124): its 32 data digits. When the exchange failed (status
// no longer Well) the result is the request line itself. An answer that is
// not a whole "14" line of 32 hexadecimal digits sets CommunicationFailure.
// Shows ".... Reading ...." in the wait box while it runs.
std::string ReadRadioBlock(int k);

// A "14" answer line as it stands in Kbd: SOH "14", 32 upper-case
// hexadecimal digits, CR.
bool IsBlockAnswer(std::string_view line);

// Sends a request (a command line, or CAN alone). Whatever is still waiting
// from the radio is dropped first: it belongs to an exchange that is over
// (a late answer, a stray NAK) and must not be taken for this one's answer.
void SendRequest(std::string_view text);
// Sends one command line to the radio with its CR, as a request.
void SendRadioLine(std::string_view line);

// Starts an operation again after a failure: what a failed exchange left on
// the line (late or stray answers) must not be taken for the answers of the
// new one. A line that went away (lineWentAway) is opened again on the same
// device first; if it can't be, the DosException says so.
void RestartRadioLine(bool lineWentAway);

}  // namespace mz
