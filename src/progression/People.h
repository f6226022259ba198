#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"
#include "state/Key.h"

namespace engine {
class Animation;
class Image;
class Object;
class Text;
}  // namespace engine

// A business's staff: one on each business card (its progress toward the next staff level),
// and the shared staff card screen, which shows the business opened last and holds the upgrade
// button. Staff cards plus rubies raise the staff level; each level doubles the business's
// staff coefficient (the step from level 8 goes further, see BafUp).
class People : public engine::Component {
 public:
  engine::Object* faces = nullptr;
  engine::Object* peopleUpgrade = nullptr;
  std::string nName;
  engine::Animation* notRubies = nullptr;
  engine::Animation* notPeople = nullptr;
  engine::Image* cbody = nullptr;
  engine::Image* chair = nullptr;
  engine::Image* ckit = nullptr;
  engine::Image* cbodyScreen = nullptr;
  engine::Image* chairScreen = nullptr;
  engine::Image* ckitScreen = nullptr;
  engine::Image* progress1 = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* progressText = nullptr;
  engine::Image* progress2 = nullptr;
  engine::Text* progress2Text = nullptr;
  engine::Text* staffCardCoefficient = nullptr;
  engine::Text* staffCardPriceText = nullptr;
  engine::Text* nextFactor = nullptr;
  std::vector<engine::Text*> coefficient;
  // The staff screen's upgrade button: green and marked only while both the cards and the
  // rubies cover the next step, as every button the player can pay for (Affordable::ShowLook).
  engine::Image* upgradeLook = nullptr;
  engine::Object* upgradeMark = nullptr;
  engine::Color canColor{42 / 255.f, 157 / 255.f, 75 / 255.f, 1};     // #2a9d4b
  engine::Color cannotColor{68 / 255.f, 80 / 255.f, 106 / 255.f, 1};  // #44506a

  // One upgrade step: the cards it takes, the card target shown after it and the
  // coefficient stored after it.
  struct Step {
    int32_t need;
    int32_t nextTarget;
    const char* coefficient;
  };
  // The steps one press may take from staff level `level`: one for levels 1 to 7, the three
  // chained ones for level 8, none from level 9 on.
  static std::vector<Step> StepsFrom(int32_t level);
  // Rubies that the step from `level` costs.
  static int32_t PriceAt(int32_t level);
  // Whether `cards` and `rubies` pay for the step from staff level `level`.
  static bool CanUpgrade(int32_t level, int32_t cards, int64_t rubies);

  // Starts the card's refresh every 5 seconds (bound in the scene).
  void StartCheckChanges();
  int32_t GetPrice(const std::string& n) const;
  void SetStaffCardScreen(const std::string& n);
  void BafUp();
  void LevelUp(int32_t count);

  static void Describe(engine::Describer<People>& d);

 private:
  // The card's keys, looked up again only when `nName` changes: the card refreshes every 5 s.
  struct CardKeys {
    explicit CardKeys(const std::string& prefix);
    std::string prefix;
    BigNumKey::Resolved coefficient;
    IntKey::Resolved level;
    IntKey::Resolved cards;
    IntKey::Resolved target;
  };
  const CardKeys& Keys();

  engine::Task CheckChanges();
  void RefreshCard();
  std::string ScreenPrefix() const;

  std::optional<CardKeys> _keys;
};
