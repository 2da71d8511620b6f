#pragma once
// The adjustment items of the menu: each reads the adjustment memory, puts
// the radio on its test frequency with the current settings, lets the
// technician step one value while the radio follows, and stores the value
// chosen.

#include "tune/tune_state.h"

namespace tune {

// What a live step sends to the radio: kind 0 power, 1 level, 2 balance, 4 tone.
enum class ValueKind { Power = 0, Level = 1, Balance = 2, Tone = 4 };

// Steps value between 0 and max with the arrow keys, sending each step to the
// radio at once. Enter takes the value (true); ESC leaves it as it was.
bool AdjustValue(TuneState& state, int& value, int max, ValueKind kind, int other);

// Shows the band's test frequency and loads the radio's registers with the
// band's values; the radio then transmits.
void SetupBand(TuneState& state, int band);

// The transmitter unkeyed and the radio idle, each line confirmed. When the
// radio doesn't confirm it, the technician is told at once, and has to
// answer, that the radio may still transmit (false then).
bool ReleaseAndTell(TuneState& state);
// The radio stopped answering: said on a line that waits for Enter, with the
// warning that it may still transmit when it was keyed.
void TellRadioGone(TuneState& state, bool keyed);
// A set-up, frequency or keying line stayed lost: the release, then the
// message that ends the item.
void TellLineLost(TuneState& state, const LineLost& lost);

void AdjustTxPower(TuneState& state);
void AdjustMicSensitivity(TuneState& state);
void AdjustModLevel(TuneState& state);
void AdjustModBalance(TuneState& state);
void AdjustToneDeviation(TuneState& state);
void AdjustSquelch(TuneState& state);

}  // namespace tune
