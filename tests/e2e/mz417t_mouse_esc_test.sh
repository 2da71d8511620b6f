#!/usr/bin/env bash
# Esc during a Read that follows a second of mouse motion: the terminal
# reports every move, and the Esc behind those reports still stops the Read
# within 2 s.
source "$E2E_LIB"

COM1=$E2E_TMPDIR/com1
# A programmed radio that takes its time over every answer, so that the Read
# runs for several seconds.
e2e_spawn "$SIM_DIR/radio_sim" --link "$COM1" --load "$TEST_DATA/transfer/two_systems_v16.mem" --slow 400 >"$E2E_TMPDIR/sim.out"
for _ in $(seq 100); do [ -L "$COM1" ] && break; sleep 0.05; done
[ -L "$COM1" ] || e2e_fail "the simulated radio did not start"

e2e_start env TERM=xterm-256color RADIO_COM1="$COM1" RADIO_COM2=/nonexistent "$BIN_DIR/mz417t"
e2e_wait_for "Free Memory:" || e2e_fail "the program did not start"
e2e_keys F7
e2e_wait_for "Press the Monitor button down while" || e2e_fail "no instructions"
e2e_keys Enter
e2e_wait_for "Reading data from MZ417T" 10 || e2e_fail "the Read did not start"

# A second of motion: 60 move reports, no button down.
for step in $(seq 0 9); do
  moves=""
  for i in $(seq 1 6); do moves+=$'\e'"[<35;$(( 10 + step * 6 + i ));$(( 5 + i ))M"; done
  e2e_text "$moves"
  sleep 0.1
done
e2e_keys Escape
start=$(e2e_now_ms)
seen=""
while (( $(e2e_now_ms) - start <= 2000 )); do
  screen=$(e2e_screen)
  if ! grep -qF "Reading data from MZ417T" <<<"$screen" || grep -qF "Abort saving process" <<<"$screen"; then
    seen=yes
    break
  fi
  sleep 0.02
done
[ -n "$seen" ] || { e2e_dump >&2; e2e_fail "the Read did not stop within 2 s of Esc after mouse motion"; }
e2e_screen | grep -qF "Successfully read from" && e2e_fail "the Read ran to its end"
e2e_stop
echo "mz417t mouse and Esc: passed"
