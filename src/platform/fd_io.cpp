#include "platform/fd_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/clock.h"

namespace platform {

int PollOne(int fd, short events, std::chrono::milliseconds timeout) {
  if (TimeSource* time = ReplacedTime(); time != nullptr && timeout.count() > 0) {
    // Time that a test feeds: what is ready now is taken without waiting;
    // otherwise that time runs instead of the wait, up to the moment the far
    // end sends something or the wait is over, and the descriptor is looked
    // at again.
    const int ready = PollOne(fd, events, std::chrono::milliseconds{0});
    if (ready != 0) return ready;
    time->AwaitInput(timeout);
    return PollOne(fd, events, std::chrono::milliseconds{0});
  }
  const auto until = Clock::now() + timeout;
  for (;;) {
    pollfd p{fd, events, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    const int ms = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    const int n = ::poll(&p, 1, ms);
    if (n > 0) return p.revents;
    if (n == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

WriteResult WriteAll(int fd, std::string_view bytes, std::chrono::milliseconds stall, void (*beforeWait)()) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return WriteResult::Failed;
    if (beforeWait != nullptr) beforeWait();
    const int revents = PollOne(fd, POLLOUT, stall);
    if (revents == 0) return WriteResult::Stalled;
    if (revents < 0) return WriteResult::Failed;
    if ((revents & POLLOUT) == 0) {
      // POLLERR / POLLHUP without room to write: the other side is gone.
      errno = EIO;
      return WriteResult::Failed;
    }
  }
  return WriteResult::Done;
}

}  // namespace platform
