#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The welcome-back screen: after more than five minutes away, shows how long the player was
// gone and the energy waiting in the built businesses. It sums what the businesses have
// already credited for the time away, so it must become live after them (it sits after the
// business pages in the scene).
class LastActivityScreen : public engine::Component {
 public:
  static constexpr int64_t awaySeconds = 300;

  int32_t countBuildings = 21;
  engine::Object* back = nullptr;
  engine::Text* time = nullptr;
  engine::Text* totalUI = nullptr;

  void OnBecomeLive() override;
  static void Describe(engine::Describer<LastActivityScreen>& d);
};
