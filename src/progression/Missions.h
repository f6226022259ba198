#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Animation;
class Image;
class Sprite;
class Text;
}  // namespace engine

// One mission on the board: a goal on a stored counter. The board makes a fresh copy of the
// mission's template whenever it rebuilds, so the display is filled once, when the copy
// becomes live.
class Missions : public engine::Component {
 public:
  static constexpr int rubiesPerMission = 2;

  std::string nameResources;
  std::string count;
  engine::Text* info = nullptr;
  engine::Image* progress = nullptr;
  engine::Animation* success = nullptr;
  bool isString = true;
  engine::Sprite* buttonOn = nullptr;
  engine::Sprite* buttonOf = nullptr;
  engine::Image* button = nullptr;
  engine::Text* reward = nullptr;  // what a claim gives: the rubies and the experience
  std::string place = "QuestsCompletedN1";
  bool discharge = false;
  // Experience the claim gives: the board's missions carry the levels between the chests.
  int32_t xp = 0;

  bool Check() const;
  void GetReward();
  void SetDischarge();

  void OnBecomeLive() override;
  static void Describe(engine::Describer<Missions>& d);

 private:
  // The watched counter as decimal text, however it is stored: the stored text as it stands,
  // or the stored int printed into `digits`.
  using Digits = std::array<char, 12>;
  std::string_view CounterText(Digits& digits) const;
};
