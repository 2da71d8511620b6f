#!/usr/bin/env bash
# The editors reached from the real program: Radio Configuration lays out a
# system, the status line counts it, the system editor shows its kind, and
# F2 saves the layout in a data file.
source "$E2E_LIB"

e2e_start env TERM=xterm-256color "$BIN_DIR/mz417t"
e2e_wait_for "Number Of System(s): 0" || e2e_fail "mz417t did not start"

# Data, Radio Configuration: system 1 becomes LTR with 3 groups.
e2e_keys M-d
e2e_wait_for "Radio Configuration" || e2e_fail "no Data menu"
e2e_keys Enter
e2e_wait_for "Number Of Group(s)      " || e2e_fail "no Radio Configuration screen"
e2e_keys +
e2e_wait_for "System 1  :    LTR TRUNK." || e2e_fail "+ did not step the type"
e2e_keys Right
e2e_text 3
e2e_click 21 26  # < OK >
e2e_wait_for "Number Of System(s): 1        Number Of Group(s): 3          Free Memory: 103" ||
  e2e_fail "the status line does not count an LTR system with 3 groups"

# System Data opens the LTR system editor on system 1.
e2e_keys F8
e2e_wait_for "System 1 : Trunking LTR" || e2e_fail "System Data did not open the LTR editor"
e2e_keys Escape
e2e_wait_gone "System 1 : Trunking LTR" || e2e_fail "Esc did not leave the system editor"

# F2 saves the configuration.
e2e_keys F2
e2e_wait_for "SAVE DATA FILE" || e2e_fail "no save dialog"
e2e_text CUST
e2e_keys Enter Enter
e2e_wait_gone "SAVE DATA FILE" || e2e_fail "the save dialog stayed"
saved=""
for _ in $(seq 50); do
  saved=$(find "$E2E_TMPDIR" -maxdepth 1 -iname 'cust.dat' | head -1)
  [[ -n "$saved" ]] && break
  sleep 0.1
done
[[ -n "$saved" ]] || e2e_fail "no CUST.dat was written"
head=$(head -4 "$saved" | tr -d '\r' | tr '\n' '|')
[[ "$head" == "MZ417TV16| 1 | 3 | 103 |" ]] || e2e_fail "the data file starts: $head"
[[ "$(wc -l <"$saved")" -eq 3051 ]] || e2e_fail "the data file has $(wc -l <"$saved") lines"

e2e_keys C-x
e2e_wait_for "Do you really want to go back to DOS ?" || e2e_fail "no exit question"
e2e_keys Enter
e2e_wait_exit 10 || e2e_fail "mz417t did not end"
[[ "$E2E_EXIT_STATUS" == 0 ]] || e2e_fail "exit status $E2E_EXIT_STATUS"
echo "editors: configuration, system editor and save work in the program"
