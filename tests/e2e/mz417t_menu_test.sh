#!/usr/bin/env bash
# The menu bar of mz417t from a real terminal: Alt+letter opens a menu, F10
# opens the bar, and the mouse (SGR reports) opens a title and chooses an item.
source "$E2E_LIB"

E2E_CWD="$E2E_TMPDIR" e2e_start env TERM=xterm-256color "$BIN_DIR/mz417t"
e2e_wait_for "Number Of System(s)" || e2e_fail "mz417t did not start"

e2e_keys M-f
e2e_wait_for "Load" || e2e_fail "Alt+F did not open the File menu"
e2e_keys Escape
e2e_wait_gone "Load" || e2e_fail "Esc did not close the File menu"

e2e_keys F10
sleep 0.3
e2e_keys Right Down
e2e_wait_for "Radio Configuration" || e2e_fail "F10, Right, Down did not open the Data menu"
e2e_keys Escape
e2e_wait_gone "Radio Configuration" || e2e_fail "Esc did not leave the menu"

# "  File   Data": the Data title owns columns 8-13 of row 1.
e2e_click 1 9
e2e_wait_for "Radio Configuration" || e2e_fail "a click on Data did not open it"
# Clear is the fourth item of the Data menu, on row 6.
e2e_click 6 10
e2e_wait_for "Delete all systems ?" || e2e_fail "a click on Clear did not choose it"
e2e_keys Escape
e2e_wait_gone "Delete all systems ?" || e2e_fail "Esc did not close the question"

e2e_keys C-x
e2e_wait_for "Do you really want to go back to DOS ?" || e2e_fail "no exit question"
e2e_keys Enter
e2e_wait_exit 10 || e2e_fail "mz417t did not end"
[[ "$E2E_EXIT_STATUS" == 0 ]] || e2e_fail "exit status $E2E_EXIT_STATUS"
echo "menu bar: keyboard and mouse work"
