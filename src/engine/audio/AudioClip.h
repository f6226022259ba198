#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Asset.h"

namespace engine {

// A sound from assets/sounds/ (WAV or OGG), or a generated tone: a short sine with a fade-out,
// gliding to `toneEndHz` when that is set. Tones are named "tone:880:0.15" in scene data, or
// described in assets/sounds/NAME.json ({"toneHz": 880, "toneSeconds": 0.15, "toneEndHz": 1320}).
class AudioClip : public Asset {
 public:
  std::string file;  // the WAV or OGG to play: absolute, or below the asset folder; empty for a tone
  float toneHz = 0;
  float toneSeconds = 0;
  float toneEndHz = 0;  // 0: the tone keeps its pitch

  bool isTone() const { return file.empty() && toneHz > 0 && toneSeconds > 0; }
  // Names the sound's content: two clips with the same key sound the same (the mixer's cache).
  std::string ContentKey() const;
};

struct ToneSpec {
  float hz = 0;
  float seconds = 0;
  float endHz = 0;
};

// Reads a tone name "tone:HZ:SECONDS"; nullopt for any other name. Throws EngineError for a
// name that starts with "tone:" but is malformed (so a typo is not taken for a file name).
std::optional<ToneSpec> ParseToneName(std::string_view name);
// Throws EngineError, naming `sound`, when a pitch or length is out of range.
void CheckTone(const ToneSpec& tone, std::string_view sound);

}  // namespace engine
