#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class AudioSource;
}

// The click sound of a button: ClickSound plays the named sound once on `myFx`.
class ButtonClickSound : public engine::Component {
 public:
  engine::AudioSource* myFx = nullptr;

  // A sound asset's name ("click", or a tone such as "tone:880:0.1").
  void ClickSound(const std::string& clickFx);
  static void Describe(engine::Describer<ButtonClickSound>& d);
};
