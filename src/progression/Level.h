#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "state/BigNum.h"
#include "state/Keys.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
class AnalyticsService;

// The player's level and experience: watches the stored experience once a second, raises the
// level (5 rubies each), shows level, bar and level-up notice, and reports each level-up. The
// same watch puts a negative energy balance back to zero. Grants the start-up gift once.
class Level : public engine::Component {
 public:
  static constexpr int maxLevel = 21;
  static constexpr int rubiesPerLevel = 5;
  static constexpr int startupGift = 10000;

  engine::Text* levelUI = nullptr;
  engine::Text* nextLevelUI = nullptr;
  engine::Text* expCount = nullptr;
  engine::Image* nextLevelTotal = nullptr;
  engine::Object* levelUpUI = nullptr;

  // Experience needed to leave `level` (1 to 20); for 21, the final level, the target it shows
  // (365). 0 past the table.
  static int32_t ExpToLeave(int32_t level);

  void CheckExp();
  void LevelUp(int32_t count);
  void SendReportEvent();

  void OnBecomeLive() override;
  static void Describe(engine::Describer<Level>& d);

 private:
  engine::Task CheckLevel();
  void GrantStartupGiftIfDue();
  void Report(const char* event);

  AnalyticsService* _analytics = nullptr;
  BigNum _energy;  // read every second into the same storage
  const IntKey::Resolved _target = keys::nextLevelCountExp.Resolve();  // looked up once: read every second
};
