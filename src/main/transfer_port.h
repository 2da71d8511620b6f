#pragma once
// The serial port as the program's file 3. The dispatcher opens it on the
// chosen COM port right before Program or Read and closes it afterwards; the
// transfer reads and writes it in between and may close it first (closing a
// closed port does nothing).

#include "platform/serial_port.h"

namespace mz {

platform::SerialPort& TransferPort();

}  // namespace mz
