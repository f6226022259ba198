/*
 * Runs the game binary as a child and talks to it through three pipes. Write feeds its input,
 * Drain collects both outputs into out and err, and ReadLine takes finished lines off the front of
 * out. Wait closes the input, reads the outputs to their end and then reaps the child, keeping the
 * status for later calls. RunGame puts these steps together for a run with fixed input.
 */
#include "app/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace app_test {

namespace {
void MakePipe(int fds[2]) {
  // O_CLOEXEC keeps the parent's pipe ends out of the game after exec; dup2 makes copies without
  // that flag. If the child kept the write end of its own input, it would not see the end of input
  // when the parent closes.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}
}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& unset) {
  int in[2], out[2], err[2];
  MakePipe(in);
  MakePipe(out);
  MakePipe(err);
  _pid = ::fork();
  if (_pid < 0) throw std::runtime_error("fork failed");
  if (_pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    for (const auto& name : unset) ::unsetenv(name.c_str());
    std::vector<char*> argv{const_cast<char*>(ENERGY_IDLE_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv needs a null at the end of the list. It returns only on failure, and the child then
    // leaves with 127.
    argv.push_back(nullptr);
    ::execv(ENERGY_IDLE_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  _in = in[1];
  _out = out[0];
  _err = err[0];
  ::signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
  // A child not yet waited for is killed first, so that Wait does not sit through a long run and
  // no zombie is left.
  if (!_status) {
    ::kill(_pid, SIGKILL);
    Wait();
  }
  for (int fd : {_in, _out, _err})
    if (fd >= 0) ::close(fd);
}

void GameProcess::Write(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(_in, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // With SIGPIPE ignored, writing to a child that has ended gives an error here instead of
    // killing the test. The rest of the text is dropped, and the status and err tell what
    // happened.
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void GameProcess::CloseInput() {
  if (_in >= 0) ::close(_in);
  _in = -1;
}

// Both outputs are watched together, since a child blocked on a full error pipe would otherwise
// never finish the line awaited on the other.
void GameProcess::Drain(bool untilEnd, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (_out >= 0 || _err >= 0) {
    if (!untilEnd && out.find('\n') != std::string::npos) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    // poll skips a negative descriptor, so a stream that has already ended needs no special case.
    pollfd watch[2] = {{_out, POLLIN, 0}, {_err, POLLIN, 0}};
    if (::poll(watch, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) return;
    for (int i = 0; i < 2; ++i) {
      if (!(watch[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char chunk[4096];
      const ssize_t n = ::read(watch[i].fd, chunk, sizeof chunk);
      int& fd = i == 0 ? _out : _err;
      if (n <= 0) {
        ::close(fd);
        fd = -1;
      } else {
        (i == 0 ? out : err).append(chunk, static_cast<size_t>(n));
      }
    }
  }
}

std::optional<std::string> GameProcess::ReadLine(std::chrono::milliseconds timeout) {
  Drain(false, timeout);
  const size_t end = out.find('\n');
  if (end == std::string::npos) return std::nullopt;
  std::string line = out.substr(0, end);
  // Takes the newline as well: "a\nb" gives "a" and leaves "b" for a later call.
  out.erase(0, end + 1);
  return line;
}

void GameProcess::Signal(int signal) { ::kill(_pid, signal); }

int GameProcess::Wait() {
  // A child can be reaped once, so repeated calls answer from the stored status.
  if (_status) return *_status;
  CloseInput();
  Drain(true, std::chrono::seconds(60));
  int raw = 0;
  while (::waitpid(_pid, &raw, 0) < 0 && errno == EINTR) {
  }
  _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return *_status;
}

GameRun RunGame(const std::vector<std::string>& args, const std::string& input, const std::vector<std::string>& unset) {
  GameProcess game(args, unset);
  game.Write(input);
  game.CloseInput();
  const int status = game.Wait();
  // out and err are complete only after Wait, which is why the status is taken first.
  return {status, game.out, game.err};
}

}  // namespace app_test
