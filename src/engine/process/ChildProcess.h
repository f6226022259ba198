#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A program started directly, each argument passed to it as it is: no shell reads them, so an
// argument holding spaces, quotes, `;` or `$(...)` reaches the program as one argument.
struct StartedProcess {
  pid_t pid = -1;
  int error = 0;  // an errno value when it could not start (ENOENT: no such program)
};

// Starts command[0], looked up on PATH, with the rest of `command` as its arguments.
StartedProcess StartProcess(const std::vector<std::string>& command);
// Waits for it to end: its exit status, or nullopt when a signal ended it.
std::optional<int> WaitForExit(pid_t pid);
// Lets it run on its own: it is reaped aside, and the caller never waits for it.
void ReapAside(pid_t pid);

}  // namespace engine
