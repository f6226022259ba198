#pragma once

// The game binary's name and version, for --version and the log.
namespace app {
inline constexpr const char* kGameName = "energy-idle";
inline constexpr const char* kVersion = "0.1.0";
}  // namespace app
