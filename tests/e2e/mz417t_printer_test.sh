#!/usr/bin/env bash
# mz417t printing from a real terminal to a printer that takes nothing (a FIFO
# whose reader has stopped with the pipe full) and to a print command that
# never ends: the wait box is on the terminal while the program waits, and
# Esc gives the keyboard back from a hanging command, ending it.
source "$E2E_LIB"

# The stalled printer: this script holds the FIFO open for reading and
# writing, so the program can open it, and fills it until it takes no more.
fifo="$E2E_TMPDIR/lpt1.fifo"
mkfifo "$fifo"
exec 3<>"$fifo"
dd if=/dev/zero of=/dev/fd/3 bs=4096 count=1024 oflag=nonblock status=none 2>/dev/null || true
dd if=/dev/zero of=/dev/fd/3 bs=1 count=65536 oflag=nonblock status=none 2>/dev/null || true

E2E_CWD="$E2E_TMPDIR" e2e_start env TERM=xterm-256color RADIO_LPT1="$fifo" "$BIN_DIR/mz417t"
e2e_wait_for "Number Of System(s)" || e2e_fail "mz417t did not start"
e2e_keys F5
e2e_wait_for_ms "....Checking...." 500 || e2e_fail "the wait box is not on the terminal 0.5 s after F5"
e2e_wait_for "Printer fault" 15 || e2e_fail "no printer fault from the stalled printer"
e2e_wait_gone "....Checking...." 1 || e2e_fail "the wait box stayed under the printer fault"
e2e_stop
exec 3<&-

# A print command that never ends: the print-out goes out, the "Printing"
# box stays while the command is waited for, and Esc abandons it.
pidfile="$E2E_TMPDIR/command.pid"
# print_into COMMAND WHAT: mz417t prints the configuration into COMMAND, which
# writes its pid to $pidfile first; returns once the Printing box is up.
print_into() {
  rm -f "$pidfile"
  E2E_CWD="$E2E_TMPDIR" e2e_start env TERM=xterm-256color \
    RADIO_LPT1="|echo \$\$ > '$pidfile'; $1" "$BIN_DIR/mz417t"
  e2e_wait_for "Number Of System(s)" || e2e_fail "mz417t did not start ($2)"
  e2e_keys F5
  e2e_wait_for "PRINTOUT TITLE" || e2e_fail "no title dialog ($2)"
  e2e_keys Enter
  e2e_wait_for "....Printing...." || e2e_fail "no Printing box while the command runs ($2)"
}
print_into "trap '' TERM; cat > /dev/null; sleep 100" "Esc"
sleep 0.3
e2e_keys Escape
e2e_wait_for "Printer fault" 3 || e2e_fail "Esc did not abandon the hanging print command"
pid="$(<"$pidfile")"
[[ -n "$pid" ]] || e2e_fail "the print command left no pid"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && e2e_fail "the print command $pid is still there"
e2e_keys Enter
e2e_wait_gone "Printer fault" || e2e_fail "the printer fault did not close"
e2e_keys C-x
e2e_wait_for "Do you really want to go back to DOS ?" || e2e_fail "no exit question"
e2e_keys Enter
e2e_wait_exit 10 || e2e_fail "mz417t did not end"
e2e_stop

# A print command outlives no way out of the program: SIGTERM while it
# prints, and the terminal closing.
for way in SIGTERM hang-up; do
  print_into "cat > /dev/null; sleep 77" "$way"
  pid="$(<"$pidfile")"
  [[ -n "$pid" ]] || e2e_fail "the print command left no pid ($way)"
  if [[ $way == SIGTERM ]]; then
    program=$(pgrep -P "$(e2e_pane '#{pane_pid}')" | head -1)
    [[ -n "$program" ]] || e2e_fail "no program in the pane"
    kill -TERM "$program"
    e2e_wait_exit 10 || e2e_fail "mz417t did not end at SIGTERM"
  else
    e2e_stop
  fi
  for _ in $(seq 60); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && e2e_fail "the print command $pid outlived the program ($way)"
  e2e_stop
done
echo "printer: wait boxes shown while waiting, a hanging print command is ended"
