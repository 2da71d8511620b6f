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
BIN_DIR=$(cd "$BIN_DIR" 2>/dev/null && pwd || echo "$BIN_DIR")
MZ=$BIN_DIR/mz417t

WORK=$(mktemp -d /tmp/mz417t-frame-XXXXXX)
SOCKET=mz417t-frame-$$
SESSION=frame
FAILURES=0
PASSES=0

cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

t() { tmux -L "$SOCKET" "$@"; }
screen() { t capture-pane -p -t "$SESSION" 2>/dev/null; }
# The screen with its colours as escape sequences.
colours() { t capture-pane -p -e -t "$SESSION" 2>/dev/null; }
keys() { t send-keys -t "$SESSION" "$@"; }
row() { screen | sed -n "${1}p"; }

pass() { PASSES=$((PASSES + 1)); }
fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  screen
  FAILURES=$((FAILURES + 1))
}

# Waits up to 5 s for a text to be on the screen (or, with "!", to be gone).
wait_for() {
  local want=$1 text=$2
  for _ in $(seq 100); do
    if screen | grep -qF -- "$text"; then
      [ "$want" = on ] && return 0
    else
      [ "$want" = off ] && return 0
    fi
    sleep 0.05
  done
  return 1
}
expect_on() { if wait_for on "$1"; then pass; else fail "expected on screen: $1"; fi; }
expect_off() { if wait_for off "$1"; then pass; else fail "expected gone from screen: $1"; fi; }

# Row n's colours carry the SGR code (e.g. "44" for a blue background). The
# capture gives a colour only where it changes, so the row must start a new
# colour (row 3, under the status line, does).
expect_colour() {
  local n=$1 code=$2 what=$3
  for _ in $(seq 40); do
    colours | sed -n "${n}p" | grep -qE $'\e'"\[([0-9;]*;)?${code}m" && { pass; return; }
    sleep 0.05
  done
  fail "row $n: expected $what (SGR $code)"
}
expect_no_colour() {
  local n=$1 code=$2 what=$3
  for _ in $(seq 40); do
    colours | sed -n "${n}p" | grep -qE $'\e'"\[([0-9;]*;)?${code}m" || { pass; return; }
    sleep 0.05
  done
  fail "row $n: expected no $what (SGR $code)"
}

[ -x "$MZ" ] || { echo "no $MZ"; exit 1; }
command -v tmux >/dev/null || { echo "tmux is needed"; exit 1; }

t new-session -d -s "$SESSION" -x 80 -y 25 "env -i PATH=/usr/bin:/bin HOME='$WORK' HISTFILE=/dev/null TERM=xterm-256color PS1='shell> ' bash --norc --noprofile"
wait_for on "shell>" || { echo "the shell did not start"; exit 1; }
keys "cd '$WORK' && RADIO_NOMOUSE=1 '$MZ'; echo \"mz417t ended: \$?\"" Enter

# The main screen.
expect_on "Number Of System(s): 0"
expect_on "Number Of Group(s): 0"
expect_on "Free Memory: 110"
expect_on "VELMORE TWO-WAY RADIO COMPANY"
expect_on "(MZ417T) : Version 1.7"
expect_on "File   Data   Transfer   SetUp"
[ "$(t display -p -t "$SESSION" '#{alternate_on}')" = 1 ] && pass || fail "not on the alternate screen"

# F1: the main help, closed with Enter.
keys F1
expect_on "Loads a programming data file from disk"
expect_on "MOUSE      : Only use the left mouse button"
keys Enter
expect_off "Loads a programming data file from disk"

# The Data menu by Alt+D, left with Esc.
keys M-d
expect_on "Radio Configuration"
expect_on "Clear          F3"
keys Escape
expect_off "Radio Configuration"

# By F10 (Alt alone) and the arrows.
keys F10
sleep 0.2
keys Right
sleep 0.1
keys Down
expect_on "Radio Configuration"
keys Escape
expect_off "Radio Configuration"

# F3 asks, OK clears.
keys F3
expect_on "Delete all systems ?"
keys Enter
expect_off "Delete all systems ?"
expect_on "Free Memory: 110"

# Without display.cfg the program starts monochrome; SetUp switches to the
# colour scheme (blue screen, red status line) and back.
expect_no_colour 3 44 "blue background"
keys M-s
expect_on "Monochrome Monitor"
keys c
expect_off "Monochrome Monitor"
expect_colour 3 44 "blue background"
expect_colour 2 41 "red status line"
keys M-s
expect_on "Monochrome Monitor"
keys m
expect_off "Monochrome Monitor"
expect_no_colour 3 44 "blue background"
expect_no_colour 2 41 "red status line"
expect_colour 20 47 "light grey title box"
expect_on "VELMORE TWO-WAY RADIO COMPANY"

# Ctrl-X, first refused with Esc, then confirmed with OK.
keys C-x
expect_on "Do you really want to go back to DOS ?"
keys Escape
expect_off "Do you really want to go back to DOS ?"
expect_on "Number Of System(s):"
keys C-x
expect_on "Do you really want to go back to DOS ?"
keys Enter
expect_on "mz417t ended: 0"
# The shell's own screen, with the exit screen left on it.
[ "$(t display -p -t "$SESSION" '#{alternate_on}')" = 0 ] && pass || fail "still on the alternate screen"
expect_on "For more information, contact:"
expect_on "VRC VELMORE TWO-WAY RADIO COMPANY"
expect_on "Product Support"
expect_off "Number Of System(s):"
# The terminal is back in its normal mode: the shell echoes what is typed.
keys "echo back-to-normal" Enter
expect_on "back-to-normal"
[ -f "$WORK/display.cfg" ] && pass || fail "display.cfg was not written at exit"

echo "$PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
