/*
 * Hands every caller the same serial port, constructed on first call.
 */
#include "main/transfer_port.h"

namespace mz {

platform::SerialPort& TransferPort() {
  static platform::SerialPort port;
  return port;
}

}  // namespace mz
