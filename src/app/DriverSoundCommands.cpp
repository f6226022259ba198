// The driver's commands about what the player hears: the music and the sound effects.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "app/DriverError.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/ScriptLine.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SilentAudio.h"

namespace app {

// Any other word is refused before the music is touched.
void HeadlessDriver::Background(const ScriptLine& line) {
  if (line[1] != "on" && line[1] != "off")
    throw DriverError(fmt::format("background takes on or off, not \"{}\"", line[1]));
  _app.SetInBackground(line[1] == "on");
}

std::vector<std::string> HeadlessDriver::Music(const ScriptLine&) {
  const engine::MusicPlayer& music = _app.music();
  // An empty name means no music, and still gets an answer line.
  if (music.playing().empty()) return {"(none)"};
  return {fmt::format("{} {:.2f}{}", music.playing(), music.heard(), music.inBackground() ? " paused" : "")};
}

std::vector<std::string> HeadlessDriver::Sounds(const ScriptLine&) {
  const auto* silent = dynamic_cast<const engine::SilentAudio*>(&_app.audio());
  if (!silent) throw DriverError("sounds: the effects are heard here, not recorded");
  // Plays since the last answer, capped at what the list still holds: with 10 new plays and 4
  // names kept, the last 4 are answered.
  const size_t fresh = std::min(silent->playCount - _soundsHeard, silent->played.size());
  // Moved on even when nothing is listed, so that the next answer starts from here.
  _soundsHeard = silent->playCount;
  if (fresh == 0) return {"(none)"};
  const auto first = silent->played.end() - static_cast<std::ptrdiff_t>(fresh);
  return {fmt::format("{}", fmt::join(first, silent->played.end(), " "))};
}

}  // namespace app
