# 410tune end to end: the simulated radio on a pseudo-terminal, the program
# in tmux, and what the radio received. Sourced after lib.sh by the 410tune
# scripts; WORK holds the link, the radio's log and INI410T.DAT.

TUNE=$BIN_DIR/410tune
SIM=$SIM_DIR/tune_radio_sim
[ -x "$TUNE" ] || e2e_fail "no program at $TUNE"
[ -x "$SIM" ] || e2e_fail "no simulated radio at $SIM"

WORK=$E2E_TMPDIR/work
mkdir "$WORK"
LOG=$WORK/radio.log
SIM_PID=

# The failure report with what the radio received.
fail() {
  echo "---- radio log ----" >&2
  cat "$LOG" >&2 2>/dev/null
  e2e_fail "$@"
}

# start_sim [SIMULATOR OPTIONS]: a new radio with an empty log.
start_sim() {
  : >"$LOG"
  rm -f "$WORK/sim.out"
  e2e_spawn "$SIM" --link "$WORK/com1" --log "$LOG" "$@" >"$WORK/sim.out"
  SIM_PID=$E2E_LAST_PID
  e2e_wait_until 5 grep -q ready "$WORK/sim.out" || fail "the simulated radio did not start"
}

stop_sim() {
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null && wait "$SIM_PID" 2>/dev/null
  SIM_PID=
}

start_tune() {
  E2E_CWD=$WORK e2e_start env TERM=xterm-256color RADIO_COM1="$WORK/com1" RADIO_COM2=/nonexistent "$TUNE" ||
    fail "410tune could not be started"
}

# The radio's log: line $1 as a whole line, or its last $1 lines as $2.
logged() { grep -qx -- "$1" "$LOG"; }
log_tail_is() { [ "$(tail -"$1" "$LOG" | tr '\n' ' ')" = "$2" ]; }

wait_screen() { e2e_wait_for "$@" || fail "the screen never showed: $1"; }

# Start-up to the menu: colour monitor, COM1, the radio switched on; $1 the
# seconds the menu may take.
to_menu() {
  wait_screen "Color or Monochrome monitor ?"
  e2e_keys c
  wait_screen "Using COM1 or COM2 ?"
  e2e_keys 1
  wait_screen "Please connect the radio, hold down VOL.SET key"
  e2e_keys Enter
  wait_screen "ADJUSTMENT MENU FOR THE MZ410T" "${1:-10}"
}

# The next scenario starts with neither program nor radio running and no
# INI410T.DAT.
scenario() {
  echo "== $1"
  e2e_stop
  stop_sim
  rm -f "$WORK/INI410T.DAT"
}
