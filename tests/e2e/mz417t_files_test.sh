#!/usr/bin/env bash
# mz417t's data files end to end in tmux: F4 loads a fixture through the file
# dialog and the status line shows its counts; F2 saves it under a new name,
# byte for byte; File, Delete removes a file only after its confirmation; a
# save into a read-only directory and onto a full disk shows the disk's box
# and leaves the file that was there as it was.
#
# The read-only and full disks are small tmpfs mounts made in a mount
# namespace of the test's own (as root), so nothing is left mounted when the
# test ends; a user who may not mount gets a read-only directory by its mode
# and no full-disk case.
set -u

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN_DIR=${BIN_DIR:-$ROOT/build/default}
TEST_DATA=${TEST_DATA:-$ROOT/tests/data}
MZ=$BIN_DIR/mz417t
FIXTURE=$TEST_DATA/files/two_systems_v16.dat

# Into a mount namespace of our own, once, where that is allowed.
if [ "$(id -u)" = 0 ] && [ -z "${MZ_FILES_E2E_NS:-}" ] && command -v unshare >/dev/null &&
  unshare -m --propagation private true 2>/dev/null; then
  exec env MZ_FILES_E2E_NS=1 unshare -m --propagation private bash "$0" "$@"
fi

# No "." and no capital letter in the path: the dialog's fields take neither
# (names are typed in capitals and found without regard to case).
WORK=$(mktemp -d /tmp/mzfilese2eXXXXXX)
WORK_TYPED=$(printf '%s' "$WORK" | tr 'a-z/' 'A-Z\\')
SOCKET=mzfiles$$
SESSION=files
FAILURES=0
PASSES=0
MOUNTED=()

tm() { tmux -L "$SOCKET" "$@"; }

cleanup() {
  tm kill-server 2>/dev/null
  for m in "${MOUNTED[@]}"; do umount "$m" 2>/dev/null; done
  chmod -R u+w "$WORK" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t "$SESSION" 2>/dev/null; }
keys() { tm send-keys -t "$SESSION" "$@"; }
typed() { tm send-keys -t "$SESSION" -l "$1"; }

fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  screen
  FAILURES=$((FAILURES + 1))
}
pass() { PASSES=$((PASSES + 1)); }

wait_for() {
  local deadline=$((SECONDS + ${2:-5}))
  while [ $SECONDS -le $deadline ]; do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the screen never showed: $1"
  return 1
}

wait_gone() {
  local deadline=$((SECONDS + ${2:-5}))
  while [ $SECONDS -le $deadline ]; do
    screen | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "the screen still shows: $1"
  return 1
}

start_mz() {
  tm new-session -d -s "$SESSION" -x 80 -y 25 \
    "cd '$WORK' && TERM=xterm-256color RADIO_COM1=/nonexistent RADIO_COM2=/nonexistent '$MZ'; echo \$? >'$WORK/exit'"
  wait_for "Free Memory:" || exit 1
}

# The file dialog of F2 or F4 with a name typed into its name field (Enter
# moves to OK, Enter runs it).
file_dialog() {
  keys "$1"
  wait_for "$2" || return 1
  typed "$3"
  keys Enter Enter
}

same_file() { cmp -s "$1" "$2"; }

# Leftovers of a failed save: anything but the files named.
only_files() {
  local dir=$1
  shift
  [ "$(cd "$dir" && ls -A | sort | tr '\n' ' ')" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ]
}

[ -x "$MZ" ] || { echo "no program at $MZ"; exit 1; }
cp "$FIXTURE" "$WORK/fixture.dat"
start_mz

# ---- F4: load through the dialog; the status line shows the file's counts
file_dialog F4 "LOAD DATA FILE" "FIXTURE"
if wait_for "Number Of System(s): 2" && wait_for "Number Of Group(s): 3" && wait_for "Free Memory: 101"; then
  pass
fi

# ---- F2: saved under a new name, byte for byte
file_dialog F2 "SAVE DATA FILE" "COPY1"
wait_gone "SAVE DATA FILE" 10
for _ in $(seq 50); do [ -f "$WORK/COPY1.dat" ] && break; sleep 0.1; done
if same_file "$WORK/COPY1.dat" "$FIXTURE"; then pass; else fail "COPY1.dat differs from the fixture"; fi

# ---- saving over it asks first
file_dialog F2 "SAVE DATA FILE" "COPY1"
if wait_for "already exists." && wait_for "Overwrite or Abandon ?"; then pass; fi
keys Enter  # Abandon: the dialog stays
wait_gone "Overwrite or Abandon ?"
keys Escape
wait_gone "SAVE DATA FILE"

# ---- File, Delete: Cancel keeps the file, OK deletes it
delete_first_file() {
  keys M-f
  wait_for "Delete" || return 1
  keys d
  wait_for "COPY1.dat" || return 1
  keys Enter  # the first name in the list
  wait_for "Do you really want to delete" || return 1
}
delete_first_file && keys Escape
wait_gone "Do you really want to delete"
if [ -f "$WORK/COPY1.dat" ]; then pass; else fail "Cancel deleted the file"; fi
delete_first_file && keys Enter
wait_gone "Do you really want to delete"
for _ in $(seq 30); do [ -f "$WORK/COPY1.dat" ] || break; sleep 0.1; done
if [ ! -f "$WORK/COPY1.dat" ] && [ -f "$WORK/fixture.dat" ]; then pass; else fail "OK did not delete COPY1.dat alone"; fi

# ---- a read-only directory: the box, and the old file as it was
mkdir "$WORK/ro"
READ_ONLY=
if [ -n "${MZ_FILES_E2E_NS:-}" ] && mount -t tmpfs -o size=256k tmpfs "$WORK/ro" 2>/dev/null; then
  MOUNTED+=("$WORK/ro")
  printf 'the customer file\r\n' >"$WORK/ro/keep.dat"
  mount -o remount,ro "$WORK/ro" && READ_ONLY=1
elif [ "$(id -u)" != 0 ]; then
  printf 'the customer file\r\n' >"$WORK/ro/keep.dat"
  chmod a-w "$WORK/ro" "$WORK/ro/keep.dat" && READ_ONLY=1
fi
if [ -n "$READ_ONLY" ]; then
  file_dialog F2 "SAVE DATA FILE" "$WORK_TYPED\\RO\\KEEP"
  wait_for "Overwrite or Abandon ?" && keys Tab Enter
  if wait_for "Disk is write-protected" 10; then pass; fi
  keys Enter
  wait_gone "Disk is write-protected"
  if printf 'the customer file\r\n' | cmp -s - "$WORK/ro/keep.dat" && only_files "$WORK/ro" keep.dat; then
    pass
  else
    fail "the read-only directory changed: $(ls -A "$WORK/ro")"
  fi
  file_dialog F2 "SAVE DATA FILE" "$WORK_TYPED\\RO\\NEW"
  if wait_for "Disk is write-protected" 10; then pass; fi
  keys Enter
  wait_gone "Disk is write-protected"
else
  echo "SKIP: no read-only directory can be made here"
fi

# ---- a full disk: the box, and the old file as it was
if [ -n "${MZ_FILES_E2E_NS:-}" ] && mkdir "$WORK/full" && mount -t tmpfs -o size=64k tmpfs "$WORK/full" 2>/dev/null; then
  MOUNTED+=("$WORK/full")
  cp "$FIXTURE" "$WORK/full/keep.dat"
  dd if=/dev/zero of="$WORK/full/filler" bs=4k 2>/dev/null
  file_dialog F2 "SAVE DATA FILE" "$WORK_TYPED\\FULL\\KEEP"
  wait_for "Overwrite or Abandon ?" && keys Tab Enter
  if wait_for "Disk is full" 10; then pass; fi
  keys Enter
  wait_gone "Disk is full"
  if same_file "$WORK/full/keep.dat" "$FIXTURE" && only_files "$WORK/full" keep.dat filler; then
    pass
  else
    fail "the full disk changed: $(ls -A "$WORK/full")"
  fi
else
  echo "SKIP: no full disk can be made here"
fi

# ---- the data is still what was loaded; the program ends and writes display.cfg
if screen | grep -qF "Number Of System(s): 2"; then pass; else fail "the data changed"; fi
keys C-x
wait_for "Do you really want to go back to DOS ?"
keys Enter
for _ in $(seq 50); do [ -f "$WORK/exit" ] && break; sleep 0.1; done
if [ "$(cat "$WORK/exit" 2>/dev/null)" = 0 ] && printf ' 0 \r\n 1 \r\n\r\n' | cmp -s - "$WORK/display.cfg"; then
  pass
else
  fail "display.cfg at the exit: $(od -c "$WORK/display.cfg" 2>&1)"
fi

echo "mz417t files: $PASSES passed, $FAILURES failed"
[ "$FAILURES" = 0 ]
