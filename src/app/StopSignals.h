#pragma once

namespace app {

// SIGINT and SIGTERM only raise a flag: the game loop (window or driver) sees it between
// frames, flushes the store and exits with 128 + the signal's number. Saving from inside the
// signal handler would race the game thread.
void InstallStopSignals();
bool StopRequested();
// 128 + signal number once a stop was asked for, else 0.
int StopExitCode();

}  // namespace app
