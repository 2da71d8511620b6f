# Helpers for end-to-end tests: a program runs in a detached tmux session of
# 80 x 25 on a private server, keys go in with send-keys, the screen comes
# back with capture-pane. Source this file; every session started here is
# killed when the script exits.
#
#   source "$E2E_LIB"
#   e2e_start "$BIN_DIR/mz417t"                # or: e2e_start env X=1 prog args
#   e2e_wait_for "File" || e2e_fail "no menu bar"
#   e2e_wait_line "  OK  " || e2e_fail "..."    # a whole row
#   e2e_keys F10 Enter                         # tmux key names: M-f, Escape, Up, F5, C-c
#   e2e_text "HELLO"                           # literal text
#   e2e_screen                                 # the 25 rows as plain text
#   e2e_wait_exit 10 && echo "exit status $E2E_EXIT_STATUS"
#   before=$(e2e_screen_ansi); e2e_keys F10
#   e2e_wait_change "$before"                  # only a colour moved
#   e2e_wait_until 5 test -f out.dat           # any command's success
#
# Environment from CTest: BIN_DIR (the programs), SIM_DIR (the simulators),
# TEST_DATA (tests/data), E2E_LIB (this file).

set -u

# Started from inside a tmux session, a plain "tmux" would reach that
# session's server: nothing here may.
unset TMUX TMUX_PANE

E2E_SOCKET="radio-e2e-$$-${RANDOM}"
E2E_TMPDIR="$(mktemp -d "${TMPDIR:-/tmp}/radio-e2e.XXXXXX")"
E2E_TARGET="e2e"
E2E_EXIT_STATUS=""
E2E_BACKGROUND_PIDS=()
E2E_SOCKET_PATH=""
E2E_SERVER_PID=""

_e2e_tmux() { tmux -L "$E2E_SOCKET" -f "$E2E_TMPDIR/tmux.conf" "$@"; }

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
  # The server leaves its socket behind; so would a watchdog killed first.
  local pid
  if [[ -s "$E2E_TMPDIR/watchdog" ]]; then
    while read -r pid; do kill "$pid" >/dev/null 2>&1 || true; done <"$E2E_TMPDIR/watchdog"
  fi
  rm -f "${E2E_SOCKET_PATH:-${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET}"
  for pid in "${E2E_BACKGROUND_PIDS[@]}"; do
    kill "$pid" >/dev/null 2>&1 || true
    wait "$pid" >/dev/null 2>&1 || true
  done
  rm -rf "$E2E_TMPDIR"
}
trap e2e_cleanup EXIT
# Killed by a signal, bash skips the EXIT trap unless the signal ends it
# through exit.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

command -v tmux >/dev/null 2>&1 || { echo "e2e: tmux is not installed" >&2; exit 1; }

# No status line (it would take a row), no wait after ESC (else every Esc key
# waits half a second and arrives joined to the next key), and the pane kept
# after the program ends so that its last screen and exit status can be read.
# The commands run in this bash, not in the user's login shell. -f names the
# only file read: neither ~/.tmux.conf nor /etc/tmux.conf applies. The server
# stays up between two sessions of one script (e2e_stop, e2e_start), so that
# the next one never meets a server on its way out; e2e_cleanup ends it.
cat >"$E2E_TMPDIR/tmux.conf" <<'CONF'
set -s exit-empty off
set -g status off
set -g escape-time 0
set -g remain-on-exit on
set -g default-terminal "screen"
set -g history-limit 0
CONF
printf 'set -g default-shell %q\n' "$BASH" >>"$E2E_TMPDIR/tmux.conf"

# e2e_start COMMAND [ARGS...]: starts the program in a new 80 x 25 session
# (in the test's scratch directory unless E2E_CWD names another).
e2e_start() {
  local quoted="" arg
  for arg in "$@"; do quoted+=" $(printf '%q' "$arg")"; done
  rm -f "$E2E_TMPDIR/exit-status"
  # The shell around the program writes its exit status (128 + n after a
  # signal) where e2e_wait_exit finds it; tmux's own record of a dead pane's
  # status comes late or not at all on a loaded machine.
  _e2e_tmux new-session -d -s "$E2E_TARGET" -x 80 -y 25 -c "${E2E_CWD:-$E2E_TMPDIR}" \
    "$quoted; echo \$? >$(printf '%q' "$E2E_TMPDIR/exit-status.tmp") && mv $(printf '%q' "$E2E_TMPDIR/exit-status.tmp") $(printf '%q' "$E2E_TMPDIR/exit-status")" || return
  local server
  server="$(_e2e_tmux display-message -p '#{pid}')" || return
  [[ "$server" == "$E2E_SERVER_PID" ]] && return 0
  E2E_SERVER_PID=$server
  E2E_SOCKET_PATH="$(_e2e_tmux display-message -p '#{socket_path}')"
  # The server and the helpers of e2e_spawn outlive a script killed outright
  # (SIGKILL at a time-out): a job of its own ends them and removes the
  # server's socket and the scratch directory when this shell is gone. Each
  # server gets one, should a script's server have ended between two sessions.
  _e2e_tmux run-shell -b "$(printf '%q ' sh "$E2E_TMPDIR/watchdog.sh" "$$" "$E2E_SOCKET" "$E2E_SOCKET_PATH" "$E2E_TMPDIR")"
}

# A process's start time (clock ticks since boot): a PID read back later is
# the same process only if this is unchanged.
_e2e_started() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f20; }

# The watchdog's job: sh watchdog.sh SCRIPT-PID SOCKET SOCKET-PATH SCRATCH-DIR.
cat >"$E2E_TMPDIR/watchdog.sh" <<'SH'
tail --pid="$1" -f /dev/null 2>/dev/null &
echo $! >>"$4/watchdog"
wait $!
if [ -s "$4/spawned" ]; then
  while read -r pid started; do
    [ "$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f20)" = "$started" ] && kill "$pid"
  done <"$4/spawned"
fi
tmux -L "$2" kill-server
rm -rf "$3" "$4"
SH

# e2e_spawn COMMAND [ARGS...]: a helper process (a simulated radio) in the
# background, killed when the script ends. Its PID is in E2E_LAST_PID.
e2e_spawn() {
  "$@" &
  E2E_LAST_PID=$!
  E2E_BACKGROUND_PIDS+=("$E2E_LAST_PID")
  echo "$E2E_LAST_PID $(_e2e_started "$E2E_LAST_PID")" >>"$E2E_TMPDIR/spawned"
}

# e2e_keys KEY...: tmux key names, one key each (Enter, Escape, Tab, BTab,
# Up, F1-F12, M-x for Alt+x, C-x for Ctrl+x, Space).
e2e_keys() { _e2e_tmux send-keys -t "$E2E_TARGET" "$@"; }

# e2e_text TEXT: the characters of TEXT as typed.
e2e_text() { _e2e_tmux send-keys -t "$E2E_TARGET" -l -- "$1"; }

# e2e_click ROW COL: a left click at a 1-based cell, as an SGR mouse report.
e2e_click() {
  _e2e_tmux send-keys -t "$E2E_TARGET" -l -- $'\e'"[<0;$2;$1M"
  _e2e_tmux send-keys -t "$E2E_TARGET" -l -- $'\e'"[<0;$2;$1m"
}

# e2e_screen: the screen as plain text, one line per row.
e2e_screen() { _e2e_tmux capture-pane -p -t "$E2E_TARGET"; }

# e2e_screen_ansi: the same with the colours as escape sequences.
e2e_screen_ansi() { _e2e_tmux capture-pane -p -e -t "$E2E_TARGET"; }

# e2e_row N: row N (1-25) of the screen.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# e2e_wait_for TEXT [SECONDS]: waits until the screen shows TEXT (a fixed
# string); fails after SECONDS (default 10) with the screen on stderr.
e2e_wait_for() { e2e_wait_for_ms "$1" $(( ${2:-10} * 1000 )); }

# e2e_now_ms: the time in milliseconds.
e2e_now_ms() { date +%s%3N; }

# e2e_wait_for_ms TEXT MS: the same within MS milliseconds, for what must be
# on the terminal soon.
e2e_wait_for_ms() {
  local text="$1" until=$(( $(e2e_now_ms) + $2 ))
  while (( $(e2e_now_ms) <= until )); do
    if e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.02
  done
  echo "e2e: timed out after $2 ms waiting for: $text" >&2
  e2e_dump >&2
  return 1
}

# e2e_wait_line TEXT [SECONDS]: waits until a row reads exactly TEXT (blanks
# at its end don't count).
e2e_wait_line() {
  local text="$1" limit="${2:-10}" start=$SECONDS
  while (( SECONDS - start < limit )); do
    if e2e_screen | sed 's/ *$//' | grep -qxF -- "$text"; then return 0; fi
    sleep 0.05
  done
  echo "e2e: timed out after ${limit}s waiting for the line: $text" >&2
  e2e_dump >&2
  return 1
}

# e2e_wait_gone TEXT [SECONDS]: waits until TEXT is no longer on the screen.
e2e_wait_gone() {
  local text="$1" limit="${2:-10}" start=$SECONDS
  while (( SECONDS - start < limit )); do
    if ! e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  echo "e2e: timed out after ${limit}s waiting for this to go: $text" >&2
  e2e_dump >&2
  return 1
}

# e2e_wait_change BEFORE [SECONDS]: waits until the screen with its colours
# is no longer BEFORE (an e2e_screen_ansi taken before the keys were sent).
e2e_wait_change() {
  local before="$1" limit="${2:-10}" start=$SECONDS
  while (( SECONDS - start < limit )); do
    if [[ "$(e2e_screen_ansi)" != "$before" ]]; then return 0; fi
    sleep 0.05
  done
  echo "e2e: timed out after ${limit}s waiting for the screen to change" >&2
  e2e_dump >&2
  return 1
}

# e2e_wait_until SECONDS COMMAND [ARGS...]: waits until COMMAND succeeds (a
# file written, a file gone).
e2e_wait_until() {
  local limit="$1" start=$SECONDS
  shift
  while (( SECONDS - start < limit )); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  echo "e2e: timed out after ${limit}s waiting until: $*" >&2
  return 1
}

# e2e_wait_exit [SECONDS]: waits until the program has ended; its exit
# status is then in E2E_EXIT_STATUS (128 + n when signal n ended it).
e2e_wait_exit() {
  local limit="${1:-10}" start=$SECONDS
  while (( SECONDS - start < limit )); do
    if [[ -s "$E2E_TMPDIR/exit-status" ]]; then
      E2E_EXIT_STATUS="$(<"$E2E_TMPDIR/exit-status")"
      return 0
    fi
    sleep 0.05
  done
  echo "e2e: the program did not end within ${limit}s" >&2
  e2e_dump >&2
  return 1
}

# e2e_pane FORMAT: a tmux format of the pane, e.g. '#{alternate_on}'.
e2e_pane() { _e2e_tmux display-message -p -t "$E2E_TARGET" "$1"; }

# e2e_resize COLS ROWS: the terminal window changes size.
e2e_resize() { _e2e_tmux resize-window -t "$E2E_TARGET" -x "$1" -y "$2"; }

# e2e_dump: the screen between two rulers, for a failure message.
e2e_dump() {
  echo "---- screen ----------------------------------------------------------------"
  e2e_screen || true
  echo "----------------------------------------------------------------------------"
}

# e2e_fail MESSAGE: ends the test with MESSAGE and the screen.
e2e_fail() {
  echo "FAIL: $*" >&2
  e2e_dump >&2
  exit 1
}

# e2e_stop: ends the session now (the EXIT trap does it anyway).
e2e_stop() { _e2e_tmux kill-session -t "$E2E_TARGET" >/dev/null 2>&1 || true; }
