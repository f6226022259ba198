/*
 * Next cuts lines out of _buffer, and Fill tops that buffer up with one chunk read from the
 * descriptor. Fill waits at most 100 ms per poll, so it looks for a stop request between waits.
 * Once Fill fails, _ended is set and Next only drains what is already buffered.
 */
#include "app/LineSource.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "app/StopSignals.h"

namespace app {

LineSource::LineSource(const std::string& path) {
  if (path == "-") {
    _name = "stdin";
    _fd = STDIN_FILENO;
    return;
  }
  _name = path;
  _fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (_fd < 0) throw std::runtime_error("cannot open the script " + path + ": " + std::strerror(errno));
  _owned = true;
}

LineSource::~LineSource() {
  // Standard input is borrowed, so only a descriptor opened by the constructor is closed.
  if (_owned) ::close(_fd);
}

bool LineSource::Fill() {
  char chunk[4096];
  while (!StopRequested()) {
    pollfd watch{_fd, POLLIN, 0};
    const int ready = ::poll(&watch, 1, 100);
    if (ready < 0 && errno != EINTR) return false;
    // Zero is a timeout and a negative value can only be EINTR here; both go round to look for a
    // stop again.
    if (ready <= 0) continue;
    const ssize_t got = ::read(_fd, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return false;
    _buffer.append(chunk, static_cast<size_t>(got));
    return true;
  }
  return false;
}

std::optional<std::string> LineSource::Next() {
  for (;;) {
    if (const size_t end = _buffer.find('\n'); end != std::string::npos) {
      std::string line = _buffer.substr(0, end);
      _buffer.erase(0, end + 1);
      // A line typed as "wait" with a CR LF end comes out as "wait".
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (_ended || StopRequested()) break;
    if (!Fill()) _ended = true;
  }
  if (_buffer.empty() || StopRequested()) return std::nullopt;
  // A last line with no end of line still counts.
  return std::exchange(_buffer, {});
}

}  // namespace app
