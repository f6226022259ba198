#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace app_test {

// The game binary run as a child process with pipes on its standard streams.
class GameProcess {
 public:
  // `unset` names environment variables the child does not get (DISPLAY, ...).
  explicit GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& unset = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  void Write(const std::string& text);
  void CloseInput();
  // The next line of standard output, or nothing when the child ends or `timeout` passes.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  void Signal(int signal);
  // Waits for the end; returns the exit status (128 + n when killed by signal n). Reads what is
  // left of both outputs.
  int Wait();

  std::string out;  // standard output not taken by ReadLine
  std::string err;

 private:
  void Drain(bool untilEnd, std::chrono::milliseconds timeout);
  pid_t _pid = -1;
  int _in = -1, _out = -1, _err = -1;
  std::optional<int> _status;
};

struct GameRun {
  int status;
  std::string out, err;
};

// Runs the binary to its end with `input` on standard input.
GameRun RunGame(const std::vector<std::string>& args, const std::string& input = {},
                const std::vector<std::string>& unset = {});

}  // namespace app_test
