#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Animation;
class Object;
class Text;
}  // namespace engine

// The opener of one kind of chest: takes a chest, draws rubies, experience (at most a third of
// what the player's level asks for) and staff cards for one business, credits them and shows them.
class ChestOpener : public engine::Component {
 public:
  int32_t chestNumber = 1;
  engine::Object* shop = nullptr;
  std::vector<engine::Object*> hideList;
  engine::Object* bonus = nullptr;
  engine::Text* peopleDropCount = nullptr;
  std::vector<engine::Object*> cPeoples;  // element d - 1: the card of business d
  engine::Object* cPeopleScreen = nullptr;
  // Upper bounds of the draws, each excluded: a draw is 1 to bound - 1 (a bound of 1 gives 1).
  int32_t buildingsCount = 21;
  int32_t dropCountMax = 1;
  int32_t rubiesMax = 1;
  int32_t xpMax = 0;
  engine::Animation* anim = nullptr;
  engine::Text* rubiesText = nullptr;
  engine::Text* xpText = nullptr;

  void BoxOpen();

  static void Describe(engine::Describer<ChestOpener>& d);

 private:
  void ShowCard(int32_t business);
};
