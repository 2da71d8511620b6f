#!/usr/bin/env bash
# mz417t's Program (F6) and Read (F7) end to end in tmux against the simulated
# radio on a pseudo-terminal: a loaded data file is programmed and the radio
# then holds exactly its image; after Clear a Read brings it back, the title
# box shows the radio's serial number and F2 saves the configuration as the
# radio holds it. A radio that fails in one way or another gives its alert
# and a failed Read leaves the data as it was. A password set with Program
# is asked for by Read, and the third wrong one locks Read out until the
# program starts again.
set -u

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN_DIR=${BIN_DIR:-$ROOT/build/default}
SIM_DIR=${SIM_DIR:-$BIN_DIR/tests}
TEST_DATA=${TEST_DATA:-$ROOT/tests/data}
E2E_LIB=${E2E_LIB:-$ROOT/tests/e2e/lib.sh}
# shellcheck source=lib.sh
source "$E2E_LIB"

MZ=$BIN_DIR/mz417t
SIM=$SIM_DIR/radio_sim
[ -x "$MZ" ] || { echo "no program at $MZ"; exit 1; }
[ -x "$SIM" ] || { echo "no simulated radio at $SIM"; exit 1; }

W=$E2E_TMPDIR
COM1=$W/com1
MEMORY=$W/radio.mem
STATS=$W/radio.stats
cp "$TEST_DATA/files/two_systems_v16.dat" "$W/fixture.dat"

SIM_PID=""
# radio [OPTIONS...]: a new simulated radio behind COM1 (the one before goes).
radio() {
  if [ -n "$SIM_PID" ]; then
    kill "$SIM_PID" 2>/dev/null
    wait "$SIM_PID" 2>/dev/null
  fi
  rm -f "$COM1" "$MEMORY" "$STATS"
  e2e_spawn "$SIM" --link "$COM1" --dump "$MEMORY" --stats "$STATS" "$@" >"$W/sim.out"
  SIM_PID=$E2E_LAST_PID
  for _ in $(seq 100); do [ -L "$COM1" ] && [ -f "$STATS" ] && return 0; sleep 0.05; done
  e2e_fail "the simulated radio did not start"
}

stat_of() { sed -n "s/^$1=//p" "$STATS"; }

# The instructions, answered with OK.
instructions() {
  e2e_wait_for "Press the Monitor button down while" || e2e_fail "no instructions"
  e2e_keys Enter
}

# status SYSTEMS GROUPS FREE: the status line shows these counts.
status() {
  e2e_wait_for "Number Of System(s): $1" 5 && e2e_wait_for "Number Of Group(s): $2" 5 &&
    e2e_wait_for "Free Memory: $3" 5 || e2e_fail "status line is not $1 $2 $3"
}

e2e_start env TERM=xterm-256color RADIO_COM1="$COM1" RADIO_COM2=/nonexistent "$MZ"
e2e_wait_for "Free Memory:" || e2e_fail "the program did not start"

# ---- F4 loads the data file
e2e_keys F4
e2e_wait_for "LOAD DATA FILE" || e2e_fail "no load dialog"
e2e_text "FIXTURE"
e2e_keys Enter Enter
status 2 3 101

# ---- F6 programs it: the radio then holds exactly its image
radio
e2e_keys F6
instructions
e2e_wait_for "PASSWORD INQUIRY" 10 || e2e_fail "no protection question"
e2e_keys Enter  # NO: the protection area is erased
e2e_wait_for "MZ417T radio is programmed" 30 || e2e_fail "programming did not succeed"
e2e_keys Enter
e2e_wait_gone "MZ417T radio is programmed"
cmp -s "$MEMORY" "$TEST_DATA/transfer/two_systems_v16.mem" ||
  e2e_fail "the radio's memory is not the image: $(diff "$MEMORY" "$TEST_DATA/transfer/two_systems_v16.mem" | head -20)"
[ "$(stat_of protocol_errors)" = 0 ] || e2e_fail "the radio saw $(stat_of protocol_errors) malformed commands"

# ---- Clear, then F7 reads it back with the serial number
e2e_keys F3
e2e_wait_for "Delete all systems ?" || e2e_fail "no Clear confirmation"
e2e_keys Enter
status 0 0 110
e2e_keys F7
instructions
e2e_wait_for "Successfully read from" 30 || e2e_fail "reading did not succeed"
e2e_keys Enter
e2e_wait_gone "Successfully read from"
status 2 3 101
e2e_wait_for "Serial No.: U123456" 5 || e2e_fail "the title box shows no serial number"
e2e_row 22 | grep -qF "Serial No.: U123456" || e2e_fail "the serial number is not on row 22"

# ---- F2 saves what was read: the loaded file in every field the radio holds
e2e_keys F2
e2e_wait_for "SAVE DATA FILE" || e2e_fail "no save dialog"
e2e_text "READBACK"
e2e_keys Enter Enter
for _ in $(seq 100); do [ -s "$W/READBACK.dat" ] && break; sleep 0.05; done
e2e_wait_gone "SAVE DATA FILE" 10
sleep 0.2
cmp -s "$W/READBACK.dat" "$TEST_DATA/transfer/two_systems_v16_read.dat" ||
  e2e_fail "the saved file is not the configuration the radio holds: $(diff "$W/READBACK.dat" "$TEST_DATA/transfer/two_systems_v16_read.dat" | head -20)"
[ "$(wc -l <"$W/READBACK.dat")" = "$(wc -l <"$W/fixture.dat")" ] || e2e_fail "the saved file has another length"

# ---- Radios that fail: each gives its alert, a Read keeps the data
# fault_program ALERT KEYS... -- OPTIONS: F6 against a radio with OPTIONS.
fault_program() {
  local alert=$1
  shift
  e2e_keys F6
  instructions
  # A radio that answers the model bytes is asked about protection first.
  local box
  for _ in $(seq 400); do
    e2e_screen | grep -qF "$alert" && break
    for box in "PASSWORD INQUIRY" "Not Acknowledgment" "Cannot program the MZ417T" \
      "Failed communication with the MZ417T"; do
      if e2e_screen | grep -qF "$box"; then
        e2e_keys Enter
        e2e_wait_gone "$box" 10
      fi
    done
    sleep 0.1
  done
  e2e_wait_for "$alert" 30 || e2e_fail "Program against a failing radio: no '$alert'"
  e2e_screen | grep -qF "MZ417T radio is programmed" && e2e_fail "a failing radio was programmed"
  e2e_keys Enter  # Yes: give up (or OK to an alert)
  e2e_wait_gone "$alert" 10
}

# fault_read ALERT: F7 against the radio; Esc gives up at the alert. The
# radio holds the programmed configuration and the program the empty one,
# which must stay.
fault_read() {
  e2e_keys F7
  instructions
  e2e_wait_for "$1" 40 || e2e_fail "Read against a failing radio: no '$1'"
  e2e_keys Escape
  e2e_wait_gone "$1" 10
  e2e_screen | grep -qF "Successfully read from" && e2e_fail "a failing radio was read"
  status 0 0 110
  e2e_screen | grep -qF "Serial No." && e2e_fail "a failed Read left a serial number"
}

radio --fault silent
fault_program "Communication failed"
radio --fault garbage --after 5
fault_program "Communication failed"
radio --nak-block 14
fault_program "Communication failed"
radio --fault drop --after 10
fault_program "Communication failed"
radio --model 80:21
fault_program "This is not a MZ417T radio!"

e2e_keys F3
e2e_wait_for "Delete all systems ?" || e2e_fail "no Clear confirmation"
e2e_keys Enter
status 0 0 110
PROGRAMMED=$TEST_DATA/transfer/two_systems_v16.mem
radio --load "$PROGRAMMED" --fault silent
fault_read "Communication failed"
radio --load "$PROGRAMMED" --fault garbage --after 5
fault_read "Communication failed"
radio --load "$PROGRAMMED" --fault partial --after 12
fault_read "Communication failed"
radio --load "$PROGRAMMED" --fault drop --after 10
fault_read "Device I/O error"
radio --load "$PROGRAMMED" --model 80:21
fault_read "This is not a MZ417T radio!"

# The configuration again, for the protected radio.
e2e_keys F4
e2e_wait_for "LOAD DATA FILE" || e2e_fail "no load dialog"
e2e_text "FIXTURE"
e2e_keys Enter Enter
status 2 3 101

# ---- A password set by Program is asked for by Read; the third wrong one
# locks Read out
radio
e2e_keys F6
instructions
e2e_wait_for "PASSWORD INQUIRY" 10 || e2e_fail "no protection question"
e2e_keys Tab Enter  # YES
e2e_wait_for "PASSWORD OPTION" || e2e_fail "no password dialog"
e2e_text "pw12"
e2e_keys Enter Enter
e2e_wait_for "VERIFY PASSWORD" || e2e_fail "no verification"
e2e_screen | grep -qF "pw12" && e2e_fail "the password shows in clear"
e2e_text "pw12"
e2e_keys Enter Enter
e2e_wait_for "MESSAGE OPTION" || e2e_fail "no message dialog"
e2e_text "Fleet 7"
e2e_keys Enter Enter
e2e_wait_for "MZ417T radio is programmed" 30 || e2e_fail "programming with a password did not succeed"
e2e_keys Enter
e2e_wait_gone "MZ417T radio is programmed"
# 07C0h-07DFh (dump lines 125-126): "pw12" padded with blanks, the flag AAh,
# and the message padded with blanks.
[ "$(sed -n '125p' "$MEMORY")" = "7077313220202020AA466C6565742037" ] &&
  [ "$(sed -n '126p' "$MEMORY")" = "20202020202020202020202020202020" ] ||
  e2e_fail "the protection area holds $(sed -n '125,126p' "$MEMORY" | tr '\n' ' ')"

e2e_keys F7
instructions
e2e_wait_for "PASSWORD CLEARANCE" 10 || e2e_fail "Read did not ask for the password"
e2e_screen | grep -qF "Fleet 7" || e2e_fail "the radio's message is not shown"
for wrong in x1 y2; do
  e2e_text "$wrong"
  e2e_keys Enter Enter
  e2e_wait_for "You have entered wrong PASSWORD." || e2e_fail "a wrong password was not refused"
  e2e_keys Enter
  e2e_wait_gone "You have entered wrong PASSWORD."
done
e2e_text "PW12"
e2e_keys Enter Enter
e2e_wait_for "Cancel: Verify did not match password" || e2e_fail "the third wrong password was not refused"
e2e_keys Enter
e2e_wait_gone "Cancel: Verify did not match password"
status 2 3 101

reads=$(stat_of byte_reads)
e2e_keys F7
instructions
sleep 2
e2e_screen | grep -qF "PASSWORD CLEARANCE" && e2e_fail "Read ran after the lock-out"
[ "$(stat_of byte_reads)" = "$reads" ] || e2e_fail "Read spoke to the radio after the lock-out"
status 2 3 101

e2e_keys C-x
e2e_wait_for "Do you really want to go back to DOS ?" || e2e_fail "no exit question"
e2e_keys Enter
e2e_wait_exit 10 || e2e_fail "the program did not end"
echo "mz417t transfer: passed"
