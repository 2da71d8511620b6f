#pragma once
// BEEP and SOUND: the terminal's bell, at most once per short interval.

namespace platform {

void Beep();
void Sound(int frequencyHz, double clockTicks);

}  // namespace platform
