// The game binary's name and version, for --version and the log.
namespace app {
extern const char* const kGameName;
const char* const kGameName = "energy-idle";
}  // namespace app
