#!/usr/bin/env bash
# 410tune end to end against a simulated radio with line faults: a late
# answer to a read never shifts one band's values onto another; a refused
# store unkeys the transmitter before its message; TX LIMITING sends the
# stored partner of an out-of-range level; a radio falling silent during the
# restore is told; a radio that echoes writes without acknowledging them
# keeps TX POWER's pace; one that takes writes silently is restored in full;
# a release line refused once is sent again, one refused every time is told;
# the terminal closing mid-item (five times) and SIGTERM while a store or a
# band set-up waits on a slow radio both end the program soon with the radio
# unkeyed and the terminal back; SIGTERM with the release refused leaves a
# line to switch the radio off.
#
# Each scenario is a function scenario_NAME; the script runs those named as
# its arguments, or all of them.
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
RELEASE="21006E1 21006F0 51 210FFEE "

# The radio's memory: three blocks of 16 bytes, factory values with the bytes
# a scenario needs.
block() { printf '12345608%s0003%s00000000%s' "${1:-20100F00}" "${2:-40}00" "${3:-}"; }
band1() { block "${1:-}" "${2:-}" | sed 's/00000000$/00000044/'; }

tune_pid() { pgrep -P "$(e2e_pane '#{pane_pid}')" -x 410tune | head -1; }
gone() { ! kill -0 "$1" 2>/dev/null; }

stores() { grep '^11' "$LOG" | tr '\n' ' '; }
# The power byte lines before each keying of the transmitter.
keyed_powers() { grep -B3 -x 210FFED "$LOG" | grep '^21006E\|^21006F' | tr '\n' ' '; }

wait_log() { e2e_wait_until "${2:-10}" logged "$1" || fail "the radio never received: $1"; }
wait_released() {
  e2e_wait_until "${2:-10}" log_tail_is 4 "$RELEASE" || fail "$1: the radio log ends $(tail -4 "$LOG" | tr '\n' ' ')"
}

# term_tune: SIGTERM to 410tune, which must end within 3 s; took holds the
# milliseconds it took.
term_tune() {
  local pid sent
  pid=$(tune_pid)
  [ -n "$pid" ] || fail "410tune is not running"
  sent=$(e2e_now_ms)
  kill -TERM "$pid"
  e2e_wait_until 10 gone "$pid" || fail "410tune still runs after SIGTERM"
  took=$(( $(e2e_now_ms) - sent ))
  (( took <= 3000 )) || fail "410tune ended ${took} ms after SIGTERM"
}

# ended_by_term: the program's exit status is SIGTERM's and the terminal is
# back from the program's screen.
ended_by_term() {
  e2e_wait_exit 5 || fail "no exit status"
  [ "$E2E_EXIT_STATUS" = 143 ] || fail "exit status $E2E_EXIT_STATUS, not 143"
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] || fail "the terminal was left on the program's screen"
}

# Lines the radio receives: 1 the hello, 2-7 the item's test mode set-up,
# then the item's own (8-10 the three reads of a per-band item).

# --- 1. a late answer to a read -----------------------------------------------
scenario_late_answer() {
  scenario "late answer"
  start_sim --memory "$(band1)$(block '' 48)$(block '' 4C)" --fault slow --delay-ms 1500 --fault-on 14 --fault-from 9 --fault-count 1
  start_tune
  to_menu
  e2e_keys Down Enter
  wait_screen "815.5125 MHz" 20
  wait_log 210FFED
  e2e_keys Escape
  wait_screen "856.0125 MHz"
  e2e_keys Escape
  wait_screen "863.0125 MHz"
  e2e_keys Escape
  wait_screen "ADJUSTMENT MENU FOR THE MZ410T"
  wait_released "after the item"
  [ "$(stores)" = "11000A40 11001A48 11002A4C " ] || fail "stores: $(stores)"
  [ "$(keyed_powers)" = "21006E0 21006F8 21006E0 21006F9 21006E8 21006F9 " ] || fail "keyed with: $(keyed_powers)"
  echo "ok: with band 2's answer late every band is keyed with and stores its own power"
}

# --- 5. a refused store ---------------------------------------------------------
scenario_refused_store() {
  scenario "refused store"
  start_sim --fault nak --fault-on 11
  start_tune
  to_menu
  e2e_keys Down Enter
  wait_log 210FFED
  e2e_keys Escape
  wait_screen "ERROR!   THE RADIO DID NOT STORE THE SETTING   (RETURN)"
  log_tail_is 5 "11000A40 $RELEASE" || fail "at the prompt the radio log ends $(tail -5 "$LOG" | tr '\n' ' ')"
  e2e_keys Enter
  wait_screen "ADJUSTMENT MENU FOR THE MZ410T"
  echo "ok: a refused store unkeys the transmitter before its message waits"
}

# --- 6. TX LIMITING with a level out of range -----------------------------------
scenario_level_out_of_range() {
  scenario "level out of range"
  start_sim --memory "$(band1)$(block)$(block 20200500)"
  start_tune
  to_menu
  e2e_keys Down Down Down Enter
  wait_screen "ADJUST THE MODULATION LEVEL"
  wait_screen "815.5125 MHz"
  e2e_keys Escape
  wait_screen "856.0125 MHz"
  e2e_keys Escape
  wait_screen "863.0125 MHz"
  e2e_keys Right
  wait_log 31121105
  logged 31121110 && fail "the partner sent is not band 3's stored balance"
  e2e_keys Escape
  wait_screen "ADJUSTMENT MENU FOR THE MZ410T"
  wait_log 11002510
  echo "ok: only the level out of range starts from 16; the stored balance goes with it"
}

# --- 4. a radio falling silent during the restore -------------------------------
scenario_silent_restore() {
  scenario "silent during the restore"
  cp "$TEST_DATA/tune/INI410T.DAT" "$WORK/INI410T.DAT"
  # Silent from line 20 on, the hello after the write too: the radio is gone.
  start_sim --fault silent --fault-from 20
  start_tune
  to_menu
  e2e_keys Enter
  wait_screen "Are you sure ?"
  e2e_keys y
  wait_screen "ERROR!   DEFAULT SETTING NOT COMPLETE   (RETURN)" 20
  e2e_screen | grep -qF "ADDRESS 000C" || fail "the address is not shown"
  [ "$(grep -c '^11' "$LOG")" = 13 ] || fail "writes sent: $(grep -c '^11' "$LOG")"
  e2e_keys Enter
  wait_screen "ADJUSTMENT MENU FOR THE MZ410T"
  echo "ok: the first write without an answer ends the restore with its address"
}

# --- 7. TX POWER on a radio that echoes writes without acknowledging them ----
scenario_echo_only_radio() {
  scenario "echo-only radio"
  start_sim --fault echo-only
  start_tune
  to_menu
  e2e_keys Down
  sent=$(e2e_now_ms)
  e2e_keys Enter
  wait_log 210FFED 40
  took=$(( $(e2e_now_ms) - sent ))
  # Every line waits out its second for an acknowledgement that never comes, and
  # no more: the test-mode set-up, three reads and the band's set-up.
  lines=$(wc -l <"$LOG")
  (( took <= (lines - 1) * 1200 )) || fail "band 1 keyed ${took} ms after Enter, for $((lines - 1)) lines"
  e2e_keys Escape
  wait_screen "856.0125 MHz" 30
  e2e_keys Escape
  wait_screen "863.0125 MHz" 30
  e2e_keys Escape
  wait_screen "ADJUSTMENT MENU FOR THE MZ410T" 30
  wait_released "echo-only radio"
  [ "$(stores)" = "11000A40 11001A40 11002A40 " ] || fail "stores: $(stores)"
  (( $(grep -cx 18 "$LOG") == 1 )) || fail "hellos: $(grep -cx 18 "$LOG")"
  echo "ok: an echo-only radio is keyed ${took} ms after Enter for $((lines - 1)) lines, no hello, no warning"
}

# --- 8. RESTORE on a radio that takes writes silently --------------------------
scenario_silent_write_restore() {
  scenario "silent-write restore"
  cp "$TEST_DATA/tune/INI410T.DAT" "$WORK/INI410T.DAT"
  start_sim --fault silent-writes
  start_tune
  to_menu
  e2e_keys Enter
  wait_screen "Are you sure ?"
  e2e_keys y
  # A second for each write: the set-up, 46 bytes and the release.
  wait_screen "ADJUSTMENT MENU FOR THE MZ410T" 90
  [ "$(grep -c '^11' "$LOG")" = 46 ] || fail "writes sent: $(grep -c '^11' "$LOG")"
  # The start's hello, one after the first silent write, one after the last
  # byte, one after the release.
  [ "$(grep -cx 18 "$LOG")" = 4 ] || fail "hellos: $(grep -cx 18 "$LOG")"
  [ "$(grep -A1 -x 11002F0F "$LOG" | tail -1)" = 18 ] || fail "no hello confirmed the last byte"
  echo "ok: a radio that takes writes silently gets all 46 bytes, confirmed by a hello"
}

# --- 9. a release the radio refuses -------------------------------------------
scenario_release_refused_once() {
  scenario "release refused once"
  start_sim --fault nak --fault-on 210FFEE --fault-count 1
  start_tune
  to_menu
  e2e_keys Down Enter
  wait_log 210FFED
  e2e_keys Escape Escape Escape
  wait_screen "ADJUSTMENT MENU FOR THE MZ410T"
  log_tail_is 5 "21006E1 21006F0 51 210FFEE 210FFEE " || fail "the log ends $(tail -5 "$LOG" | tr '\n' ' ')"
  echo "ok: a release line refused once is sent again and the menu comes back"
}

scenario_release_refused_every_time() {
  scenario "release refused every time"
  start_sim --fault nak --fault-on 210FFEE
  start_tune
  to_menu
  e2e_keys Down Enter
  wait_log 210FFED
  e2e_keys Escape Escape Escape
  wait_screen "THE RADIO DID NOT RELEASE THE TRANSMITTER"
  wait_screen "IT MAY STILL BE TRANSMITTING - SWITCH IT OFF   (RETURN)"
  log_tail_is 3 "210FFEE 210FFEE 210FFEE " || fail "the log ends $(tail -3 "$LOG" | tr '\n' ' ')"
  e2e_keys Enter
  wait_screen "ADJUSTMENT MENU FOR THE MZ410T"
  echo "ok: a release refused every time is told before the menu comes back"
}

# --- 2. the terminal closed while the radio transmits, five times -------------------
scenario_terminal_closed() {
  for try in 1 2 3 4 5; do
    scenario "terminal closed, try $try"
    start_sim
    start_tune
    to_menu
    e2e_keys Down Enter
    wait_log 210FFED
    e2e_keys Right
    e2e_wait_until 5 log_tail_is 3 "21006E2 21006F8 51 " || fail "the step did not reach the radio"
    pid=$(tune_pid)
    [ -n "$pid" ] || fail "410tune is not running"
    e2e_stop  # the pane's pseudo-terminal closes: end of input and SIGHUP together
    e2e_wait_until 5 gone "$pid" || fail "410tune still runs after its terminal closed"
    wait_released "try $try"
    echo "ok: try $try: the closed terminal ends the program with the radio unkeyed"
  done
}

# --- 3. SIGTERM while a write waits for a radio slow to acknowledge ------------
scenario_sigterm_during_restore() {
  # Each write is acknowledged late in its second: the whole restore would take
  # half a minute.
  scenario "SIGTERM during the restore"
  cp "$TEST_DATA/tune/INI410T.DAT" "$WORK/INI410T.DAT"
  start_sim --fault slow --delay-ms 700 --fault-on 11
  start_tune
  to_menu
  e2e_keys Enter
  wait_screen "Are you sure ?"
  e2e_keys y
  wait_log 110000A1
  sleep 0.3
  term_tune
  wait_released "after SIGTERM"
  ended_by_term
  (( $(grep -c '^11' "$LOG") <= 2 )) || fail "writes went on after SIGTERM: $(stores)"
  echo "ok: SIGTERM while a write waits ends the program in ${took} ms, radio unkeyed, terminal back"
}

# --- 3. SIGTERM during a band set-up against a slow radio -----------------------
scenario_sigterm_during_setup() {
  scenario "SIGTERM during a band set-up"
  start_sim --fault slow --delay-ms 800 --fault-from 11
  start_tune
  to_menu
  e2e_keys Down Enter
  wait_log 210FF46
  term_tune
  # The slow radio takes the lines already sent in its own time.
  wait_released "after SIGTERM" 20
  logged 210FFED && fail "the transmitter was keyed after SIGTERM"
  ended_by_term
  echo "ok: SIGTERM during a band set-up keys nothing and ends in ${took} ms with the radio unkeyed"
}

# --- 3. SIGTERM while the radio transmits and refuses the release ---------------
scenario_sigterm_release_refused() {
  scenario "SIGTERM with the release refused"
  start_sim --fault nak --fault-on 210FFEE
  # What the program says on its standard error once the terminal is back
  # (a pane that closes at once may not show it).
  E2E_CWD=$WORK e2e_start bash -c 'exec env TERM=xterm-256color RADIO_COM1="$1" RADIO_COM2=/nonexistent "$2" 2>"$3"' \
    _ "$WORK/com1" "$TUNE" "$WORK/stderr" || fail "410tune could not be started"
  to_menu
  e2e_keys Down Enter
  wait_log 210FFED
  term_tune
  ended_by_term
  (( $(grep -cx 210FFEE "$LOG") == 3 )) || fail "mode lines sent: $(grep -cx 210FFEE "$LOG")"
  [ "$(cat "$WORK/stderr")" = "410tune: THE RADIO MAY STILL BE TRANSMITTING - SWITCH IT OFF" ] ||
    fail "not told after the terminal came back: $(cat "$WORK/stderr")"
  echo "ok: SIGTERM with the release refused tries it again and tells the technician to switch the radio off"
}

# The scenarios named on the command line (CTest runs each as an entry of
# its own, side by side), or all of them in turn.
if (($# == 0)); then
  mapfile -t names < <(sed -n 's/^\(scenario_[a-z0-9_]*\)() {$/\1/p' "$0")
  set -- "${names[@]}"
fi
for name in "$@"; do
  declare -F "$name" >/dev/null || e2e_fail "no scenario $name"
  "$name"
done
echo "410tune: $*: hold"
