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
E2E_LIB=${E2E_LIB:-$ROOT/tests/e2e/lib.sh}
MZ=$BIN_DIR/mz417t
FIXTURE=$TEST_DATA/files/two_systems_v16.dat

# Into a mount namespace of our own, once, where that is allowed (before the
# helpers start anything, so that all of it belongs to the shell that stays).
if [ "$(id -u)" = 0 ] && [ -z "${MZ_FILES_E2E_NS:-}" ] && command -v unshare >/dev/null &&
  unshare -m --propagation private true 2>/dev/null; then
  exec env MZ_FILES_E2E_NS=1 unshare -m --propagation private bash "$0" "$@"
fi

# shellcheck source=lib.sh
source "$E2E_LIB"

# No "." and no capital letter in the path: the dialog's fields take neither
# (names are typed in capitals and found without regard to case).
WORK=$(mktemp -d /tmp/mzfilese2eXXXXXX)
WORK_TYPED=$(printf '%s' "$WORK" | tr 'a-z/' 'A-Z\\')
MOUNTED=()

files_cleanup() {
  e2e_cleanup
  local m
  for m in "${MOUNTED[@]}"; do umount "$m" 2>/dev/null; done
  chmod -R u+w "$WORK" 2>/dev/null
  rm -rf "$WORK"
}
trap files_cleanup EXIT

start_mz() {
  E2E_CWD=$WORK e2e_start env TERM=xterm-256color RADIO_COM1=/nonexistent RADIO_COM2=/nonexistent "$MZ"
  e2e_wait_for "Free Memory:" || e2e_fail "mz417t did not start"
}

# The file dialog of F2 or F4 with a name typed into its name field (Enter
# moves to OK, Enter runs it).
file_dialog() {
  e2e_keys "$1"
  e2e_wait_for "$2" || e2e_fail "$1 did not open its dialog"
  e2e_text "$3"
  e2e_keys Enter Enter
}

same_file() { cmp -s "$1" "$2"; }

# Leftovers of a failed save: anything but the files named.
only_files() {
  local dir=$1
  shift
  [ "$(cd "$dir" && ls -A | sort | tr '\n' ' ')" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ]
}

[ -x "$MZ" ] || e2e_fail "no program at $MZ"
cp "$FIXTURE" "$WORK/fixture.dat"
start_mz

# ---- F4: load through the dialog; the status line shows the file's counts
file_dialog F4 "LOAD DATA FILE" "FIXTURE"
e2e_wait_for "Number Of System(s): 2" && e2e_wait_for "Number Of Group(s): 3" && e2e_wait_for "Free Memory: 101" ||
  e2e_fail "the status line does not count the loaded file"

# ---- F2: saved under a new name, byte for byte
file_dialog F2 "SAVE DATA FILE" "COPY1"
e2e_wait_gone "SAVE DATA FILE" || e2e_fail "the save dialog stayed"
e2e_wait_until 5 test -f "$WORK/COPY1.dat" || e2e_fail "no COPY1.dat was written"
same_file "$WORK/COPY1.dat" "$FIXTURE" || e2e_fail "COPY1.dat differs from the fixture"

# ---- saving over it asks first
file_dialog F2 "SAVE DATA FILE" "COPY1"
e2e_wait_for "already exists." && e2e_wait_for "Overwrite or Abandon ?" || e2e_fail "no overwrite question"
e2e_keys Enter  # Abandon: the dialog stays
e2e_wait_gone "Overwrite or Abandon ?" || e2e_fail "Abandon did not close the question"
e2e_keys Escape
e2e_wait_gone "SAVE DATA FILE" || e2e_fail "Esc did not close the save dialog"

# ---- File, Delete: Cancel keeps the file, OK deletes it
delete_first_file() {
  e2e_keys M-f
  e2e_wait_for "Delete" || e2e_fail "no File menu"
  e2e_keys d
  e2e_wait_for "COPY1.dat" || e2e_fail "no COPY1.dat in the delete list"
  e2e_keys Enter  # the first name in the list
  e2e_wait_for "Do you really want to delete" || e2e_fail "no delete question"
}
delete_first_file
e2e_keys Escape
e2e_wait_gone "Do you really want to delete" || e2e_fail "Cancel did not close the delete question"
[ -f "$WORK/COPY1.dat" ] || e2e_fail "Cancel deleted the file"
delete_first_file
e2e_keys Enter
e2e_wait_gone "Do you really want to delete" || e2e_fail "OK did not close the delete question"
e2e_wait_until 3 test ! -f "$WORK/COPY1.dat" || e2e_fail "OK did not delete COPY1.dat"
[ -f "$WORK/fixture.dat" ] || e2e_fail "OK deleted fixture.dat as well"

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
  e2e_wait_for "Overwrite or Abandon ?" || e2e_fail "no overwrite question for RO\\KEEP"
  e2e_keys Tab Enter
  e2e_wait_for "Disk is write-protected" || e2e_fail "no write-protect box over RO\\KEEP"
  e2e_keys Enter
  e2e_wait_gone "Disk is write-protected" || e2e_fail "Enter did not close the write-protect box"
  printf 'the customer file\r\n' | cmp -s - "$WORK/ro/keep.dat" && only_files "$WORK/ro" keep.dat ||
    e2e_fail "the read-only directory changed: $(ls -A "$WORK/ro")"
  file_dialog F2 "SAVE DATA FILE" "$WORK_TYPED\\RO\\NEW"
  e2e_wait_for "Disk is write-protected" || e2e_fail "no write-protect box for RO\\NEW"
  e2e_keys Enter
  e2e_wait_gone "Disk is write-protected" || e2e_fail "Enter did not close the write-protect box"
else
  echo "SKIP: no read-only directory can be made here"
fi

# ---- a full disk: the box, and the old file as it was
if [ -n "${MZ_FILES_E2E_NS:-}" ] && mkdir "$WORK/full" && mount -t tmpfs -o size=64k tmpfs "$WORK/full" 2>/dev/null; then
  MOUNTED+=("$WORK/full")
  cp "$FIXTURE" "$WORK/full/keep.dat"
  dd if=/dev/zero of="$WORK/full/filler" bs=4k 2>/dev/null
  file_dialog F2 "SAVE DATA FILE" "$WORK_TYPED\\FULL\\KEEP"
  e2e_wait_for "Overwrite or Abandon ?" || e2e_fail "no overwrite question for FULL\\KEEP"
  e2e_keys Tab Enter
  e2e_wait_for "Disk is full" || e2e_fail "no disk-full box"
  e2e_keys Enter
  e2e_wait_gone "Disk is full" || e2e_fail "Enter did not close the disk-full box"
  same_file "$WORK/full/keep.dat" "$FIXTURE" && only_files "$WORK/full" keep.dat filler ||
    e2e_fail "the full disk changed: $(ls -A "$WORK/full")"
else
  echo "SKIP: no full disk can be made here"
fi

# ---- the data is still what was loaded; the program ends and writes display.cfg
e2e_screen | grep -qF "Number Of System(s): 2" || e2e_fail "the data changed"
e2e_keys C-x
e2e_wait_for "Do you really want to go back to DOS ?" || e2e_fail "no exit question"
e2e_keys Enter
e2e_wait_exit 10 || e2e_fail "mz417t did not end"
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS"
printf ' 0 \r\n 1 \r\n\r\n' | cmp -s - "$WORK/display.cfg" ||
  e2e_fail "display.cfg at the exit: $(od -c "$WORK/display.cfg" 2>&1)"
echo "files: load, save, overwrite question, delete, read-only and full disks work"
