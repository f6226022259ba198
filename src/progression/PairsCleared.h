#pragma once

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class AudioClip;
class AudioSource;
class Object;
}  // namespace engine

// Celebrates a cleared pair board: once `board` has held characters and the last pair is gone,
// `panel` is shown (its particles play as it appears), `cheer` plays once on `source`, and the
// board counts toward keys::pairBoardsCleared.
class PairsCleared : public engine::Component {
 public:
  engine::Object* board = nullptr;  // the parent of the characters
  engine::Object* panel = nullptr;
  engine::AudioSource* source = nullptr;
  engine::AudioClip* cheer = nullptr;

  void OnLateFrame() override;
  static void Describe(engine::Describer<PairsCleared>& d);

 private:
  int CharactersLeft() const;

  bool _filled = false;
  bool _celebrated = false;
};
