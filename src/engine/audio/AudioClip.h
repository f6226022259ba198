#pragma once
#include "engine/data/Asset.h"

namespace engine {

// A sound from assets/sounds/ (WAV or OGG), or a generated tone ("tone:880:0.15").
class AudioClip : public Asset {
 public:
  std::string file;
  float toneHz = 0;
  float toneSeconds = 0;
};

}  // namespace engine
