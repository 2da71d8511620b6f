#!/usr/bin/env bash
# 410tune end to end in tmux against the simulated radio: the start-up
# questions, the hello and the menu; TX POWER stepped on band 1 with every
# step seen by the radio at once and the stored value at the end; RESTORE
# DEFAULT SETTING writing the fixture's bytes in the radio's order; a silent
# radio; a malformed INI410T.DAT that writes nothing.
set -u

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN_DIR=${BIN_DIR:-$ROOT/build/default}
SIM_DIR=${SIM_DIR:-$BIN_DIR/tests}
TEST_DATA=${TEST_DATA:-$ROOT/tests/data}
TUNE=$BIN_DIR/410tune
SIM=$SIM_DIR/tune_radio_sim

WORK=$(mktemp -d /tmp/tune-e2e-XXXXXX)
SESSION=tune-e2e-$$
SIM_PID=
FAILURES=0
PASSES=0

cleanup() {
  tmux kill-session -t "$SESSION" 2>/dev/null
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null && wait "$SIM_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  screen
  echo "---- radio log ----"
  cat "$WORK/radio.log" 2>/dev/null
  FAILURES=$((FAILURES + 1))
}

start_sim() {
  : >"$WORK/radio.log"
  "$SIM" --link "$WORK/com1" --log "$WORK/radio.log" "$@" >"$WORK/sim.out" &
  SIM_PID=$!
  for _ in $(seq 50); do grep -q ready "$WORK/sim.out" 2>/dev/null && return 0; sleep 0.1; done
  echo "the simulated radio did not start"; exit 1
}

stop_sim() {
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null && wait "$SIM_PID" 2>/dev/null
  SIM_PID=
}

start_tune() {
  rm -f "$WORK/exit"
  tmux new-session -d -s "$SESSION" -x 80 -y 25 \
    "cd '$WORK' && TERM=xterm-256color RADIO_COM1='$WORK/com1' RADIO_COM2=/nonexistent '$TUNE'; echo \$? >'$WORK/exit'"
}

stop_tune() { tmux kill-session -t "$SESSION" 2>/dev/null; }

screen() { tmux capture-pane -p -t "$SESSION" 2>/dev/null; }
keys() { tmux send-keys -t "$SESSION" "$@"; }

# Waits up to $2 seconds (default 5) until the screen shows the text $1.
wait_for() {
  local deadline=$((SECONDS + ${2:-5}))
  while [ $SECONDS -le $deadline ]; do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the screen never showed: $1"
  return 1
}

# Waits until the radio's log holds the line $1 (as a whole line).
wait_log() {
  local deadline=$((SECONDS + ${2:-5}))
  while [ $SECONDS -le $deadline ]; do
    grep -qx -- "$1" "$WORK/radio.log" && return 0
    sleep 0.05
  done
  fail "the radio never received: $1"
  return 1
}

wait_exit() {
  local deadline=$((SECONDS + ${1:-10}))
  while [ $SECONDS -le $deadline ]; do
    [ -s "$WORK/exit" ] && { cat "$WORK/exit"; return 0; }
    sleep 0.1
  done
  echo "none"
}

stores() { grep '^11' "$WORK/radio.log"; }

# Start-up to the menu: colour monitor, COM1, the radio switched on.
to_menu() {
  wait_for "Color or Monochrome monitor ?" || return 1
  keys c
  wait_for "Using COM1 or COM2 ?" || return 1
  keys 1
  wait_for "Please connect the radio, hold down VOL.SET key" || return 1
  keys Enter
  wait_for "ADJUSTMENT MENU FOR THE MZ410T" "${1:-5}"
}

scenario() {
  echo "== $1"
  stop_tune
  stop_sim
  rm -f "$WORK/INI410T.DAT"
}

passed() { PASSES=$((PASSES + 1)); echo "ok: $1"; }

# --- 1 and 2: the menu, and TX POWER on band 1 -----------------------------
scenario "menu and transmit power"
start_sim
start_tune
if to_menu; then
  missing=0
  for item in "RESTORE DEFAULT SETTING" "TX POWER" "MIC. SENSITIVITY" "TX LIMITING" \
              "MODULATION BALANCE" "TONE DEVIATION" "SQUELCH"; do
    screen | grep -qF "$item" || { fail "menu item missing: $item"; missing=1; }
  done
  [ "$(grep -cx 18 "$WORK/radio.log")" = 1 ] || fail "expected one hello"
  [ $missing = 0 ] && passed "the menu shows all seven items after the hello"

  keys Down Enter
  wait_for "ADJUST THE TRANSMIT POWER" && wait_for "815.5125 MHz"
  # The radio's band 1 power is 40h: each step goes out at once as the power
  # byte 2 x value on 006Eh/006Fh.
  wait_log 210FFED
  keys Right
  wait_log 21006E2 && sleep 0.2
  ok=1
  [ "$(tail -3 "$WORK/radio.log" | tr '\n' ' ')" = "21006E2 21006F8 51 " ] || { fail "first step not sent at once"; ok=0; }
  keys Right
  wait_log 21006E4 && sleep 0.2
  [ "$(tail -3 "$WORK/radio.log" | tr '\n' ' ')" = "21006E4 21006F8 51 " ] || { fail "second step not sent at once"; ok=0; }
  stores | grep -q . && { fail "nothing may be stored before ENTER"; ok=0; }
  keys Enter
  wait_log 11000A42 || ok=0
  wait_for "856.0125 MHz"
  keys Escape
  wait_for "863.0125 MHz"
  keys Escape
  wait_for "ADJUSTMENT MENU FOR THE MZ410T"
  [ "$(stores | tr '\n' ' ')" = "11000A42 11001A40 11002A40 " ] || { fail "stores: $(stores | tr '\n' ' ')"; ok=0; }
  [ "$(tail -4 "$WORK/radio.log" | tr '\n' ' ')" = "21006E1 21006F0 51 210FFEE " ] || { fail "transmitter not released"; ok=0; }
  [ $ok = 1 ] && passed "TX POWER steps reach the radio at once and 42h is stored"

  keys Escape
  status=$(wait_exit)
  [ "$status" = 0 ] && passed "ESC on the menu ends the program" || fail "exit status $status"
fi

# --- 3: RESTORE DEFAULT SETTING --------------------------------------------
scenario "restore"
cp "$TEST_DATA/tune/INI410T.DAT" "$WORK/INI410T.DAT"
start_sim --echo
start_tune
if to_menu; then
  keys Enter
  wait_for "Are you sure ? (Y: Yes   N: No)"
  keys y
  wait_for "ADJUSTMENT MENU FOR THE MZ410T" 10
  expected="0000A1 0001A2 0002A3 000305 00041C 000516 000619 000723 000826 00091F 000A13 000BA1 000CA2 000DD3 000E10 000F22 \
0010B1 0011B2 0012B3 001827 001306 001A14 001517 00161A 00141D 001920 001724 001BE1 001CE2 001D0A 001F0C \
0020C1 0021C2 0022C3 002307 002A15 002518 00261B 00241E 002921 002725 002BF1 002CF2 002D0D 002E0E 002F0F "
  got=$(stores | sed 's/^11//' | tr '\n' ' ')
  [ "$got" = "$expected" ] && passed "the fixture's 46 bytes are written in the radio's order" || fail "restore wrote: $got"
fi

# --- 4: a silent radio ------------------------------------------------------
scenario "silent radio"
start_sim --fault silent
start_tune
wait_for "Color or Monochrome monitor ?" && keys c
wait_for "Using COM1 or COM2 ?" && keys 1
wait_for "Please connect the radio" && keys Enter
if wait_for "ERROR!   NO ANSWER FROM THE RADIO" 10; then
  [ "$(grep -cx 18 "$WORK/radio.log")" = 5 ] || fail "expected five hellos"
  keys Enter
  status=$(wait_exit)
  [ "$status" = 1 ] && passed "a silent radio is told after five hellos, then the program ends" || fail "exit status $status"
fi

# --- 5: a malformed INI410T.DAT ---------------------------------------------
scenario "malformed INI410T.DAT"
sed 's/^05\r$/0G\r/' "$TEST_DATA/tune/INI410T.DAT" >"$WORK/INI410T.DAT"
start_sim
start_tune
if to_menu; then
  keys Enter
  wait_for "Are you sure ?" && keys Y
  if wait_for "ERROR!   FILE --INI410T.DAT--   (RETURN)"; then
    screen | grep -qF "2 HEXADECIMAL DIGITS EXPECTED" || fail "the reason is not shown"
    stores | grep -q . && fail "a malformed file wrote to the radio"
    keys Enter
    wait_for "ADJUSTMENT MENU FOR THE MZ410T" && ! stores | grep -q . && passed "a malformed INI410T.DAT writes nothing"
  fi
  keys Escape
  wait_exit >/dev/null
fi

# --- 6: killed in the middle of an item --------------------------------------
scenario "terminated while transmitting"
start_sim
start_tune
if to_menu; then
  keys Down Enter
  wait_for "ADJUST THE TRANSMIT POWER" && wait_log 210FFED
  keys Right
  wait_log 21006E2 && sleep 0.2
  pid=$(pgrep -f -x -- "$TUNE" | head -1)
  if [ -n "$pid" ]; then
    kill -TERM "$pid"
    status=$(wait_exit)
    # The item's clean-up releases the transmitter before the program ends
    # with the signal.
    if [ "$(tail -1 "$WORK/radio.log")" = 210FFEE ] && [ "$status" = 143 ]; then
      passed "SIGTERM during an item releases the transmitter"
    else
      fail "after SIGTERM: exit $status, radio log ends $(tail -3 "$WORK/radio.log" | tr '\n' ' ')"
    fi
  else
    fail "410tune is not running"
  fi
fi

echo "$PASSES passed, $FAILURES failed"
[ $FAILURES = 0 ]
