/*
 * Loads sounds for the asset library. LoadSound tries the name as a tone first, then a JSON
 * description through LoadToneFile, and otherwise makes a clip that just holds the file's path,
 * without opening it. Both tone routes run CheckTone before ToneClip builds the clip.
 */
#include "engine/audio/SoundAssets.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetError.h"
#include "engine/data/AssetLibrary.h"

namespace engine {

namespace {

std::unique_ptr<AudioClip> ToneClip(const ToneSpec& tone) {
  auto clip = std::make_unique<AudioClip>();
  clip->toneHz = tone.hz;
  clip->toneSeconds = tone.seconds;
  clip->toneEndHz = tone.endHz;
  return clip;
}

std::unique_ptr<Asset> LoadSound(const AssetFile& file) {
  try {
    if (auto tone = ParseToneName(file.name)) return ToneClip(*tone);
    // Reached only when the name is not a tone; with no path either there is nothing to load, and
    // the result is null.
    if (file.path.empty()) return nullptr;
    if (file.path.extension() == ".json") return LoadToneFile(file.path, file.shown);
  } catch (const AssetError&) {
    // Passes through unchanged; the handler below converts other engine errors, such as those from
    // CheckTone, to AssetError.
    throw;
  } catch (const EngineError& e) {
    throw AssetError(e.what());
  }
  auto clip = std::make_unique<AudioClip>();
  clip->file = file.path.string();
  return clip;
}

}  // namespace

void RegisterSoundAssets(AssetLibrary& library) {
  library.AddKind(typeid(AudioClip), AssetKind{"sounds", {".wav", ".ogg", ".json"}, LoadSound, true});
}

std::unique_ptr<AudioClip> LoadToneFile(const std::filesystem::path& file, const std::string& shown) {
  const std::string sound = shown.empty() ? file.string() : shown;
  std::ifstream in(file);
  if (!in) throw EngineError(fmt::format("sound {}: cannot open the file", sound));
  nlohmann::json data;
  try {
    data = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number too large (1e999)
    throw EngineError(fmt::format("sound {}: not valid JSON: {}", sound, e.what()));
  }
  if (!data.is_object()) throw EngineError(fmt::format("sound {}: a tone is a JSON object", sound));
  auto number = [&](const char* key, bool required) -> float {
    if (!data.contains(key)) {
      if (required) throw EngineError(fmt::format("sound {}: \"{}\" is missing", sound, key));
      return 0;
    }
    if (!data[key].is_number()) throw EngineError(fmt::format("sound {}: \"{}\" must be a number", sound, key));
    return data[key].get<float>();
  };
  // Runs before the numbers are read, so a misspelt "toneHZ" is reported as an unknown key and not
  // as a missing "toneHz".
  for (const auto& [key, value] : data.items())
    if (key != "toneHz" && key != "toneSeconds" && key != "toneEndHz")
      throw EngineError(fmt::format(
          "sound {}: unknown key \"{}\" (a tone has \"toneHz\", \"toneSeconds\", \"toneEndHz\")", sound, key));
  // Same order as ToneSpec's fields. An absent "toneEndHz" becomes 0, which means no glide.
  const ToneSpec tone{number("toneHz", true), number("toneSeconds", true), number("toneEndHz", false)};
  CheckTone(tone, sound);
  return ToneClip(tone);
}

}  // namespace engine
