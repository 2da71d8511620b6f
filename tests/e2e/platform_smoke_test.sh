#!/usr/bin/env bash
# The terminal layer against a real terminal emulator (tmux): keys as tmux
# sends them reach the program as DOS keys, the screen shows code page 437,
# a small window gets the message and the screen comes back, and the
# terminal is given back when the program ends.
source "$E2E_LIB"

probe="$SIM_DIR/platform_tests"
[[ -x "$probe" ]] || e2e_fail "no $probe"
e2e_start env TERM=screen "$probe" --gtest_also_run_disabled_tests --gtest_filter='DISABLED_TerminalProbe.*'
e2e_wait_for "║ PROBE║" || e2e_fail "the frame is not drawn in box characters"
e2e_wait_for "╔═════╗" || e2e_fail "the frame's top is wrong"

n=0
expect() {  # expect KEYS... -- EVENT...: the keys give these numbered events
  local keys=() events=() seen=0 e
  for e in "$@"; do
    if [[ "$e" == "--" ]]; then seen=1; continue; fi
    if (( seen )); then events+=("$e"); else keys+=("$e"); fi
  done
  e2e_keys "${keys[@]}"
  for e in "${events[@]}"; do
    n=$((n + 1))
    e2e_wait_line "$n: $e" 5 || e2e_fail "keys ${keys[*]} should give event $n: $e"
  done
}

expect a -- a
expect Enter -- "#13"
expect KPEnter -- "#13"
expect Tab -- "#9"
expect BSpace -- "#8"
expect C-a -- "#1"
expect F1 -- "0;59"
expect F5 -- "0;63"
expect F12 -- "0;134"
expect Up Down Left Right -- "0;72" "0;80" "0;75" "0;77"
expect Home End PPage NPage IC DC -- "0;71" "0;79" "0;73" "0;81" "0;82" "0;83"
expect BTab -- "0;15"
expect M-f -- "ALT+" "0;33" "ALT-"
expect M-x -- "ALT+" "0;45" "ALT-"
expect 'M-!' -- "ALT+" "0;120" "ALT-"
expect F10 -- "ALT+" "ALT-"
expect Escape -- "#27"
expect Escape Escape -- "#27" "#27"
e2e_click 10 20
n=$((n + 1)); e2e_wait_line "$n: MOUSE 10,20 1" 5 || e2e_fail "no mouse press"
n=$((n + 1)); e2e_wait_line "$n: MOUSE 10,20 0" 5 || e2e_fail "no mouse release"

e2e_resize 60 20
e2e_wait_for "80 x 25" 5 || e2e_fail "no message for a small window"
e2e_resize 80 25
e2e_wait_for "║ PROBE║" 5 || e2e_fail "the screen did not come back"

e2e_keys q
e2e_wait_exit 10 || e2e_fail "the probe did not end"
[[ "$E2E_EXIT_STATUS" == "0" ]] || e2e_fail "the probe failed: $E2E_EXIT_STATUS"
e2e_screen | grep -qF "PASSED" || e2e_fail "the terminal was not given back"
e2e_screen | grep -qF "PROBE" && e2e_fail "the program's screen is still shown"
echo "ok"
