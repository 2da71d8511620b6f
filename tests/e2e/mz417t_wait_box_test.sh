#!/usr/bin/env bash
# mz417t on a slow disk, from a real terminal: the reading of a data file and
# the listing of the data directory are slowed to 1.5 s each (a small library
# preloaded into the program delays them), and the wait box of the load and
# of the delete list is on the terminal while the program waits for the disk.
source "$E2E_LIB"

# read() of the file named by SLOW_READ_FILE and opendir() of the directory
# named by SLOW_OPENDIR take 1.5 s longer.
cat >"$E2E_TMPDIR/slow_disk.c" <<'C'
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static void Slow(void) {
  struct timespec span = {1, 500000000};
  while (nanosleep(&span, &span) != 0) {
  }
}

ssize_t read(int fd, void* buffer, size_t size) {
  static ssize_t (*real)(int, void*, size_t);
  if (!real) real = (ssize_t (*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
  const char* slow = getenv("SLOW_READ_FILE");
  if (slow) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length > 0) {
      path[length] = '\0';
      if (strcmp(path, slow) == 0) Slow();
    }
  }
  return real(fd, buffer, size);
}

DIR* opendir(const char* name) {
  static DIR* (*real)(const char*);
  if (!real) real = (DIR * (*)(const char*)) dlsym(RTLD_NEXT, "opendir");
  const char* slow = getenv("SLOW_OPENDIR");
  char path[4096];
  if (slow && realpath(name, path) && strcmp(path, slow) == 0) Slow();
  return real(name);
}
C
cc -shared -fPIC -O1 -o "$E2E_TMPDIR/slow_disk.so" "$E2E_TMPDIR/slow_disk.c" -ldl ||
  e2e_fail "cannot build the slow-disk library"

work="$E2E_TMPDIR/work"
mkdir "$work"
cp "$TEST_DATA/files/two_systems_v16.dat" "$work/fixture.dat"
work_real="$(realpath "$work")"

# Under AddressSanitizer the slow library comes first all the same: its read()
# must be the one the program calls.
start_mz() {
  E2E_CWD="$work" e2e_start env TERM=xterm-256color RADIO_COM1=/nonexistent RADIO_COM2=/nonexistent \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    LD_PRELOAD="$E2E_TMPDIR/slow_disk.so" "$@" "$BIN_DIR/mz417t"
  e2e_wait_for "Free Memory:" || e2e_fail "mz417t did not start"
}

# ---- F4: "....Loading...." is shown while the file is being read
start_mz SLOW_READ_FILE="$work_real/fixture.dat"
e2e_keys F4
e2e_wait_for "LOAD DATA FILE" || e2e_fail "F4 did not open its dialog"
e2e_text "FIXTURE"
e2e_keys Enter Enter
# The dialog reads the file once itself (slowed as well) before it closes.
e2e_wait_for_ms "....Loading...." 5000 || e2e_fail "the load's wait box is not on the terminal during the read"
e2e_screen | grep -qF "Number Of System(s): 2" && e2e_fail "the file was loaded before its box was seen"
e2e_wait_for "Number Of System(s): 2" || e2e_fail "the slow file was not loaded"
e2e_wait_gone "....Loading...." 1 || e2e_fail "the load's wait box stayed"
e2e_stop

# ---- File, Delete: "....Loading file names...." while the directory is listed
start_mz SLOW_OPENDIR="$work_real"
e2e_keys M-f
e2e_wait_for "Delete" || e2e_fail "no File menu"
e2e_keys d
e2e_wait_for_ms "....Loading file names...." 1000 || e2e_fail "the list's wait box is not on the terminal during the listing"
e2e_wait_gone "....Loading file names...." 5 || e2e_fail "the list's wait box stayed"
e2e_screen | grep -qiF "fixture.dat" || { e2e_dump >&2; e2e_fail "no fixture.dat in the delete list"; }
e2e_stop
echo "wait boxes: load and delete list show their box while the disk is slow"
