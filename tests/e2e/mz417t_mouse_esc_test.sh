#!/usr/bin/env bash
# Esc during a Read, with the mouse moving before it or after it: the
# terminal reports every move, and the Esc among those reports still stops
# the Read within 2 s.
source "$E2E_LIB"

# move_reports FROM COUNT: COUNT move reports, no button down, from column
# FROM on.
move_reports() {
  local moves="" i
  for i in $(seq 1 "$2"); do moves+=$'\e'"[<35;$(( $1 + i ));$(( 5 + i % 6 ))M"; done
  printf '%s' "$moves"
}

# start_read NAME: mz417t reading from a programmed radio that takes its time
# over every answer, so that the Read runs for several seconds.
start_read() {
  local com="$E2E_TMPDIR/com-$1"
  e2e_spawn "$SIM_DIR/radio_sim" --link "$com" --load "$TEST_DATA/transfer/two_systems_v16.mem" --slow 400 \
    >"$E2E_TMPDIR/sim-$1.out"
  for _ in $(seq 100); do [ -L "$com" ] && break; sleep 0.05; done
  [ -L "$com" ] || e2e_fail "the simulated radio did not start ($1)"
  e2e_start env TERM=xterm-256color RADIO_COM1="$com" RADIO_COM2=/nonexistent "$BIN_DIR/mz417t"
  e2e_wait_for "Free Memory:" || e2e_fail "the program did not start ($1)"
  e2e_keys F7
  e2e_wait_for "Press the Monitor button down while" || e2e_fail "no instructions ($1)"
  e2e_keys Enter
  e2e_wait_for "Reading data from MZ417T" 10 || e2e_fail "the Read did not start ($1)"
}

# expect_stopped NAME START: the Read has stopped within 2 s of START (ms).
expect_stopped() {
  local seen="" screen
  while (( $(e2e_now_ms) - $2 <= 2000 )); do
    screen=$(e2e_screen)
    if ! grep -qF "Reading data from MZ417T" <<<"$screen" || grep -qF "Abort saving process" <<<"$screen"; then
      seen=yes
      break
    fi
    sleep 0.02
  done
  [ -n "$seen" ] || { e2e_dump >&2; e2e_fail "the Read did not stop within 2 s of Esc ($1)"; }
  e2e_screen | grep -qF "Successfully read from" && e2e_fail "the Read ran to its end ($1)"
  e2e_stop
}

# A second of motion (60 move reports), then Esc.
start_read "motion, then Esc"
for step in $(seq 0 9); do
  e2e_text "$(move_reports $(( 10 + step * 6 )) 6)"
  sleep 0.1
done
e2e_keys Escape
expect_stopped "motion, then Esc" "$(e2e_now_ms)"

# Esc, then the mouse moving on, a report about every 16 ms: the reports
# reach the program in the same read as the Esc.
start_read "Esc, then motion"
e2e_keys Escape
start=$(e2e_now_ms)
(
  for i in $(seq 1 80); do
    e2e_text "$(move_reports $(( i % 70 )) 1)" || break
    sleep 0.016
  done
) &
motion=$!
expect_stopped "Esc, then motion" "$start"
wait "$motion" 2>/dev/null || true

# Esc, then a key 150 ms later: both wait for the same look at the keyboard.
for key in x Up; do
  start_read "Esc, then $key"
  e2e_keys Escape
  start=$(e2e_now_ms)
  sleep 0.15
  e2e_keys "$key"
  expect_stopped "Esc, then $key" "$start"
done
echo "mz417t mouse and Esc: passed"
