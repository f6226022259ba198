#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

// The reset for a multiplier: once enough missions are completed, every business goes back to
// unbought and the energy to zero, and the global income coefficient doubles. Staff, level,
// experience, rubies, chests and missions are kept.
class Modernization : public engine::Component {
 public:
  static constexpr int32_t maxLevel = 16;

  engine::Object* buttonModernization = nullptr;
  engine::Image* progress = nullptr;
  engine::Text* info = nullptr;
  int32_t buildingsCount = 21;
  // Experience a modernization gives.
  int32_t xp = 0;
  std::vector<engine::Object*> listShow;
  std::vector<engine::Object*> listHide;

  struct Row {
    int32_t coefficient;
    int32_t nextNeed;
  };
  // The row for a press at modernization level `level` (1 to 15).
  static Row RowAt(int32_t level);

  void Check();
  void Up();
  void ModernizationLevelUp(int32_t count);

  static void Describe(engine::Describer<Modernization>& d);
};
