/*
 * Spawns a program and collects its exit status; a pid that started needs one wait, through
 * WaitForExit or ReapAside, or the ended child stays a zombie.
 */
#include "engine/process/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace engine {

StartedProcess StartProcess(const std::vector<std::string>& command) {
  if (command.empty()) return {.pid = -1, .error = EINVAL};
  std::vector<std::string> words = command;  // posix_spawnp takes writable strings
  std::vector<char*> argv;
  // argv points into words, so words must stay unchanged until the spawn returns.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  StartedProcess started;
  started.error = posix_spawnp(&started.pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (started.error != 0) started.pid = -1;
  return started;
}

std::optional<int> WaitForExit(pid_t pid) {
  int status = 0;
  // A signal handled meanwhile can interrupt the wait, which is then taken up again.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return std::nullopt;
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

void ReapAside(pid_t pid) {
  std::thread([pid] { WaitForExit(pid); }).detach();
}

}  // namespace engine
