#include "platform/speaker.h"

#include "platform/console.h"

namespace platform {

// The terminal console keeps a run of beeps in quick succession to one bell.
void Beep() { ActiveConsole().Bell(); }

void Sound(int, double) { Beep(); }

}  // namespace platform
