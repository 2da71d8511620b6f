#pragma once
// Small helpers over POSIX descriptors that the device modules share.

#include <chrono>
#include <string_view>

namespace platform {

enum class WriteResult { Done, Stalled, Failed };

// Writes all of bytes to a descriptor that may be non-blocking, waiting in
// poll() while the other side is not taking them. Gives up with Stalled when
// no byte at all was taken for `stall`, with Failed (errno set) on an error.
// beforeWait (when given) is called before each wait.
WriteResult WriteAll(int fd, std::string_view bytes, std::chrono::milliseconds stall,
                     void (*beforeWait)() = nullptr);

// poll() for one descriptor and one event, retried on EINTR until the time is
// up. Returns the revents (0 on time-out, -1 on error). Where a test feeds
// the time (platform::ScopedTimeSource), the wait is given in that time.
int PollOne(int fd, short events, std::chrono::milliseconds timeout);

}  // namespace platform
