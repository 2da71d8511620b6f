#!/usr/bin/env bash
# 410tune end to end in tmux against the simulated radio: the start-up
# questions, the hello and the menu; TX POWER stepped on band 1 with every
# step seen by the radio at once and the stored value at the end; RESTORE
# DEFAULT SETTING writing the fixture's bytes in the radio's order; a silent
# radio; a malformed INI410T.DAT that writes nothing; SIGTERM in an item.
set -u

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN_DIR=${BIN_DIR:-$ROOT/build/default}
SIM_DIR=${SIM_DIR:-$BIN_DIR/tests}
TEST_DATA=${TEST_DATA:-$ROOT/tests/data}
E2E_LIB=${E2E_LIB:-$ROOT/tests/e2e/lib.sh}
# shellcheck source=lib.sh
source "$E2E_LIB"

# shellcheck source=tune_lib.sh
source "$(dirname "$E2E_LIB")/tune_lib.sh"

stores() { grep '^11' "$LOG"; }
stores_are() { [ "$(stores | tr '\n' ' ')" = "$1" ]; }
hellos() { grep -cx 18 "$LOG"; }
# What the radio received since the transmitter was last keyed.
since_keyed() { awk '$0 == "210FFED" { s = ""; next } { s = s $0 " " } END { printf "%s", s }' "$LOG"; }

wait_log() { e2e_wait_until "${2:-5}" logged "$1" || fail "the radio never received: $1"; }
# Waits until the log ends in the lines $2 (one line each, blank-separated).
wait_log_tail() { e2e_wait_until 5 log_tail_is "$1" "$2" || fail "$3: the radio log ends $(tail -"$1" "$LOG" | tr '\n' ' ')"; }
wait_exit_status() {
  e2e_wait_exit 10 || fail "410tune did not end"
  [ "$E2E_EXIT_STATUS" = "$1" ] || fail "exit status $E2E_EXIT_STATUS, not $1"
}

# TX POWER opened and stepped once: band 1's power is 40h, and each step goes
# out at once as the power byte 2 x value on 006Eh/006Fh.
tx_power_first_step() {
  e2e_keys Down Enter
  wait_screen "ADJUST THE TRANSMIT POWER"
  wait_screen "815.5125 MHz"
  wait_log 210FFED
  e2e_keys Right
  wait_log_tail 3 "21006E2 21006F8 51 " "first step not sent at once"
}

# --- the menu, and TX POWER on band 1 ---------------------------------------
scenario "menu and transmit power"
start_sim
start_tune
to_menu
for item in "RESTORE DEFAULT SETTING" "TX POWER" "MIC. SENSITIVITY" "TX LIMITING" \
            "MODULATION BALANCE" "TONE DEVIATION" "SQUELCH"; do
  e2e_screen | grep -qF "$item" || fail "menu item missing: $item"
done
[ "$(hellos)" = 1 ] || fail "expected one hello, the radio saw $(hellos)"
echo "ok: the menu shows all seven items after the hello"

tx_power_first_step
e2e_keys Right
wait_log_tail 3 "21006E4 21006F8 51 " "second step not sent at once"
[ "$(since_keyed)" = "21006E2 21006F8 51 21006E4 21006F8 51 " ] ||
  fail "each step must send its power bytes alone; since keying: $(since_keyed)"
stores | grep -q . && fail "nothing may be stored before ENTER"
e2e_keys Enter
wait_log 11000A42
wait_screen "856.0125 MHz"
e2e_keys Escape
wait_screen "863.0125 MHz"
e2e_keys Escape
wait_screen "ADJUSTMENT MENU FOR THE MZ410T"
wait_log_tail 4 "21006E1 21006F0 51 210FFEE " "transmitter not released"
stores_are "11000A42 11001A40 11002A40 " || fail "stores: $(stores | tr '\n' ' ')"
echo "ok: TX POWER steps reach the radio at once and 42h is stored"

e2e_keys Escape
wait_exit_status 0
echo "ok: ESC on the menu ends the program"

# --- RESTORE DEFAULT SETTING -------------------------------------------------
scenario "restore"
cp "$TEST_DATA/tune/INI410T.DAT" "$WORK/INI410T.DAT"
start_sim --echo
start_tune
to_menu
e2e_keys Enter
wait_screen "Are you sure ? (Y: Yes   N: No)"
e2e_keys y
wait_screen "ADJUSTMENT MENU FOR THE MZ410T" 10
expected="0000A1 0001A2 0002A3 000305 00041C 000516 000619 000723 000826 00091F 000A13 000BA1 000CA2 000DD3 000E10 000F22 \
0010B1 0011B2 0012B3 001827 001306 001A14 001517 00161A 00141D 001920 001724 001BE1 001CE2 001D0A 001F0C \
0020C1 0021C2 0022C3 002307 002A15 002518 00261B 00241E 002921 002725 002BF1 002CF2 002D0D 002E0E 002F0F "
restored() { [ "$(stores | sed 's/^11//' | tr '\n' ' ')" = "$expected" ]; }
e2e_wait_until 5 restored || fail "restore wrote: $(stores | sed 's/^11//' | tr '\n' ' ')"
echo "ok: the fixture's 46 bytes are written in the radio's order"

# --- a silent radio ----------------------------------------------------------
scenario "silent radio"
start_sim --fault silent
start_tune
wait_screen "Color or Monochrome monitor ?"
e2e_keys c
wait_screen "Using COM1 or COM2 ?"
e2e_keys 1
wait_screen "Please connect the radio"
e2e_keys Enter
wait_screen "ERROR!   NO ANSWER FROM THE RADIO" 15
[ "$(hellos)" = 5 ] || fail "expected five hellos, the radio saw $(hellos)"
e2e_keys Enter
wait_exit_status 1
echo "ok: a silent radio is told after five hellos, then the program ends"

# --- a malformed INI410T.DAT -------------------------------------------------
scenario "malformed INI410T.DAT"
sed 's/^05\r$/0G\r/' "$TEST_DATA/tune/INI410T.DAT" >"$WORK/INI410T.DAT"
cmp -s "$WORK/INI410T.DAT" "$TEST_DATA/tune/INI410T.DAT" && fail "the fixture has no line 05 to spoil"
start_sim
start_tune
to_menu
e2e_keys Enter
wait_screen "Are you sure ?"
e2e_keys Y
wait_screen "ERROR!   FILE --INI410T.DAT--   (RETURN)"
e2e_screen | grep -qF "2 HEXADECIMAL DIGITS EXPECTED" || fail "the reason is not shown"
stores | grep -q . && fail "a malformed file wrote to the radio"
e2e_keys Enter
wait_screen "ADJUSTMENT MENU FOR THE MZ410T"
stores | grep -q . && fail "a malformed file wrote to the radio after RETURN"
e2e_keys Escape
wait_exit_status 0
echo "ok: a malformed INI410T.DAT writes nothing"

# --- killed in the middle of an item -----------------------------------------
scenario "terminated while transmitting"
start_sim
start_tune
to_menu
tx_power_first_step
# The program is the only child of the pane's shell.
pid=$(pgrep -P "$(e2e_pane '#{pane_pid}')" -x 410tune | head -1)
[ -n "$pid" ] || fail "410tune is not running"
kill -TERM "$pid"
e2e_wait_exit 10 || fail "410tune did not end after SIGTERM"
# The item's clean-up releases the transmitter before the program ends with
# the signal.
[ "$(tail -1 "$LOG")" = 210FFEE ] && [ "$E2E_EXIT_STATUS" = 143 ] ||
  fail "after SIGTERM: exit $E2E_EXIT_STATUS, radio log ends $(tail -3 "$LOG" | tr '\n' ' ')"
echo "ok: SIGTERM during an item releases the transmitter"

echo "410tune: menu, TX POWER, restore, silent radio, malformed file and SIGTERM work"
