#!/usr/bin/env bash
# mz417t's main screen end to end, in an 80 x 25 tmux pane running a shell:
# the status line and title box; F1 with the main help; the Data menu by
# Alt+D and by F10 and the arrows; F3 and OK clearing; the SetUp items
# switching to the colour and back to the monochrome scheme; Ctrl-X and OK
# ending with the exit screen on the shell's own screen, the terminal given
# back.
set -u

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN_DIR=${BIN_DIR:-$ROOT/build/default}
E2E_LIB=${E2E_LIB:-$ROOT/tests/e2e/lib.sh}
# shellcheck source=lib.sh
source "$E2E_LIB"

MZ=$BIN_DIR/mz417t
WORK=$E2E_TMPDIR

expect_on() { e2e_wait_for "$1" || e2e_fail "expected on screen: $1"; }
expect_off() { e2e_wait_gone "$1" || e2e_fail "expected gone from screen: $1"; }

# Row n's colours carry the SGR code (e.g. "44" for a blue background). The
# capture gives a colour only where it changes, so the row must start a new
# colour (row 3, under the status line, does).
has_colour() { e2e_screen_ansi | sed -n "${1}p" | grep -qE $'\e'"\[([0-9;]*;)?${2}m"; }
lacks_colour() { ! has_colour "$@"; }
expect_colour() { e2e_wait_until 10 has_colour "$1" "$2" || e2e_fail "row $1: expected $3 (SGR $2)"; }
expect_no_colour() { e2e_wait_until 10 lacks_colour "$1" "$2" || e2e_fail "row $1: expected no $3 (SGR $2)"; }

[ -x "$MZ" ] || e2e_fail "no $MZ"

e2e_start env -i PATH=/usr/bin:/bin HOME="$WORK" HISTFILE=/dev/null TERM=xterm-256color PS1='shell> ' bash --norc --noprofile
e2e_wait_for "shell>" || e2e_fail "the shell did not start"
e2e_text "cd $(printf '%q' "$WORK") && RADIO_NOMOUSE=1 $(printf '%q' "$MZ"); echo \"mz417t ended: \$?\""
e2e_keys Enter

# The main screen.
expect_on "Number Of System(s): 0"
expect_on "Number Of Group(s): 0"
expect_on "Free Memory: 110"
expect_on "VELMORE TWO-WAY RADIO COMPANY"
expect_on "(MZ417T) : Version 1.7"
expect_on "File   Data   Transfer   SetUp"
[ "$(e2e_pane '#{alternate_on}')" = 1 ] || e2e_fail "not on the alternate screen"

# F1: the main help, closed with Enter.
e2e_keys F1
expect_on "Loads a programming data file from disk"
expect_on "MOUSE      : Only use the left mouse button"
e2e_keys Enter
expect_off "Loads a programming data file from disk"

# The Data menu by Alt+D, left with Esc.
e2e_keys M-d
expect_on "Radio Configuration"
expect_on "Clear          F3"
e2e_keys Escape
expect_off "Radio Configuration"

# By F10 (Alt alone) and the arrows.
before=$(e2e_screen_ansi)
e2e_keys F10
e2e_wait_change "$before" || e2e_fail "F10 did not open the menu bar"
before=$(e2e_screen_ansi)
e2e_keys Right
e2e_wait_change "$before" || e2e_fail "Right did not move along the menu bar"
e2e_keys Down
expect_on "Radio Configuration"
e2e_keys Escape
expect_off "Radio Configuration"

# F3 asks, OK clears.
e2e_keys F3
expect_on "Delete all systems ?"
e2e_keys Enter
expect_off "Delete all systems ?"
expect_on "Free Memory: 110"

# Without display.cfg the program starts monochrome; SetUp switches to the
# colour scheme (blue screen, red status line) and back.
expect_no_colour 3 44 "blue background"
e2e_keys M-s
expect_on "Monochrome Monitor"
e2e_keys c
expect_off "Monochrome Monitor"
expect_colour 3 44 "blue background"
expect_colour 2 41 "red status line"
e2e_keys M-s
expect_on "Monochrome Monitor"
e2e_keys m
expect_off "Monochrome Monitor"
expect_no_colour 3 44 "blue background"
expect_no_colour 2 41 "red status line"
expect_colour 20 47 "light grey title box"
expect_on "VELMORE TWO-WAY RADIO COMPANY"

# Ctrl-X, first refused with Esc, then confirmed with OK.
e2e_keys C-x
expect_on "Do you really want to go back to DOS ?"
e2e_keys Escape
expect_off "Do you really want to go back to DOS ?"
expect_on "Number Of System(s):"
e2e_keys C-x
expect_on "Do you really want to go back to DOS ?"
e2e_keys Enter
expect_on "mz417t ended: 0"
# The shell's own screen, with the exit screen left on it.
[ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "still on the alternate screen"
expect_on "For more information, contact:"
expect_on "VRC VELMORE TWO-WAY RADIO COMPANY"
expect_on "Product Support"
expect_off "Number Of System(s):"
# The terminal is back in its normal mode: the shell echoes what is typed.
e2e_text "echo back-to-normal"
e2e_keys Enter
expect_on "back-to-normal"
[ -f "$WORK/display.cfg" ] || e2e_fail "display.cfg was not written at exit"
echo "main screen: status line, help, menus, Clear, colours and the exit screen work"
