#pragma once
// The two texts the user may store in the radio before it is programmed: the
// read-protection password (up to 8 characters, typed blind and a second
// time for verification) and the user message (up to 23 characters, typed
// in clear). The dialog only fills RadioPassword, TypedPassword and
// RadioMessage; sending them is the read protection's business.

namespace mz {

inline constexpr int PasswordMode = 0;
inline constexpr int MessageMode = 1;
inline constexpr int MaxPasswordLength = 8;
inline constexpr int MaxMessageLength = 23;

// Mode 0 asks for the password, mode 1 for the message. Returns 0 when the
// user accepted a text, 1 otherwise:
//   mode 0, 0: RadioPassword and TypedPassword hold the accepted password
//              (the entry without blanks at its ends);
//   mode 0, 1: RadioPassword holds the last first entry confirmed with OK,
//              or is unchanged; it is not to be written to the radio;
//   mode 1, 0: RadioMessage holds the entry without blanks at its ends;
//   mode 1, 1: RadioMessage is one blank after Cancel, unchanged after Esc.
int EditPasswordOrMessage(int mode);

}  // namespace mz
