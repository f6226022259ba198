#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AssetLibrary;
class AudioClip;

// The sound kind of the asset library: NAME is assets/sounds/NAME.wav, .ogg, or .json (a tone
// description), or a generated tone written "tone:HZ:SECONDS".
void RegisterSoundAssets(AssetLibrary& library);

// A tone description {"toneHz": 880, "toneSeconds": 0.15, "toneEndHz": 1320} (end pitch
// optional). Throws EngineError naming `shown` (the file as messages show it) and the fault.
std::unique_ptr<AudioClip> LoadToneFile(const std::filesystem::path& file, const std::string& shown);

}  // namespace engine
