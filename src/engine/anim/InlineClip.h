#pragma once
#include <memory>

#include "engine/data/Registry.h"

namespace engine {

class AnimationClip;

// A clip written inside an Animation's scene data rather than in assets/clips/:
//   "inlineClips": [{"name": "blink", "length": 0.4, "tracks": [...]}]
// Clips never change once loaded, so copies of the object share it.
struct InlineClip {
  std::shared_ptr<const AnimationClip> clip;
};

template <>
struct FieldTraits<InlineClip> : PlainCopy<InlineClip> {
  static constexpr const char* kind = "clip {\"name\", \"length\", \"loop\", \"tracks\", \"events\"}";
  static void Load(InlineClip& out, const nlohmann::json& v, FieldLoader& l);
};

}  // namespace engine
