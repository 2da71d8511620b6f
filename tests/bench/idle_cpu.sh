#!/usr/bin/env bash
# Two figures of mz417t at its main menu, in an 80 x 25 tmux pane:
#  - the CPU it uses while it sits idle for 10 s (it must stay below 1 % of one
#    core: the main loop polls the keyboard, but waits on the terminal between
#    polls);
#  - the bytes it writes to the terminal for one move of the menu cursor
#    (Down in the open Data menu), the cost of one step of the menu on a slow
#    line.
# Not a test: run it by hand after a build.
#   tests/bench/idle_cpu.sh [build dir]     (default build/default)
set -u

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN_DIR=${1:-${BIN_DIR:-$ROOT/build/default}}
BIN_DIR=$(cd "$BIN_DIR" 2>/dev/null && pwd || echo "$BIN_DIR")
MZ=$BIN_DIR/mz417t
IDLE_SECONDS=10
LIMIT_PERCENT=1

[ -x "$MZ" ] || { echo "no $MZ: build it first"; exit 2; }
command -v tmux >/dev/null || { echo "tmux is needed"; exit 2; }

WORK=$(mktemp -d /tmp/mz417t-bench-XXXXXX)
SOCKET=mz417t-bench-$$
SESSION=bench
cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

t() { tmux -L "$SOCKET" "$@"; }
screen() { t capture-pane -p -t "$SESSION"; }
wait_for() {
  for _ in $(seq 100); do screen | grep -qF -- "$1" && return 0; sleep 0.05; done
  echo "timed out waiting for: $1"; screen 2>/dev/null; exit 1
}

t new-session -d -s "$SESSION" -x 80 -y 25 "cd '$WORK' && TERM=xterm-256color RADIO_NOMOUSE=1 exec '$MZ'"
wait_for "Number Of System(s):"
PID=$(t display -p -t "$SESSION" '#{pane_pid}')
sleep 1  # let start-up settle

ticks() { awk '{ print $14 + $15 }' "/proc/$PID/stat"; }
HZ=$(getconf CLK_TCK)
BEFORE=$(ticks)
START=$(date +%s.%N)
sleep "$IDLE_SECONDS"
AFTER=$(ticks)
END=$(date +%s.%N)
PERCENT=$(awk -v a="$BEFORE" -v b="$AFTER" -v hz="$HZ" -v s="$START" -v e="$END" \
  'BEGIN { printf "%.2f", 100 * (b - a) / hz / (e - s) }')
echo "idle CPU at the main menu: $PERCENT % of one core over ${IDLE_SECONDS} s (limit $LIMIT_PERCENT %)"

# One cursor move in the open Data menu: everything the program writes to
# the pane between the key and a quiet moment afterwards.
t send-keys -t "$SESSION" M-d
wait_for "Radio Configuration"
sleep 0.5
t pipe-pane -t "$SESSION" -o "cat > '$WORK/move.bytes'"
sleep 0.2
t send-keys -t "$SESSION" Down
sleep 0.5
t pipe-pane -t "$SESSION"
BYTES=$(wc -c <"$WORK/move.bytes")
echo "terminal bytes for one menu cursor move: $BYTES"

t send-keys -t "$SESSION" Escape
awk -v p="$PERCENT" -v l="$LIMIT_PERCENT" 'BEGIN { exit !(p < l) }' || { echo "idle CPU above the limit"; exit 1; }
