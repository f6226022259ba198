#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {

class Animation;

// One named trigger and the clip it plays.
struct AnimatorTrigger {
  std::string trigger;
  std::string clip;
};

// In scene data {"trigger": "Spawn", "clip": "tileSpawn"}, or the pair ["Spawn", "tileSpawn"].
template <>
struct FieldTraits<AnimatorTrigger> : PlainCopy<AnimatorTrigger> {
  static constexpr const char* kind = "trigger {\"trigger\", \"clip\"} or [trigger, clip]";
  static void Load(AnimatorTrigger& out, const nlohmann::json& v, FieldLoader& l);
};

// Turns named triggers into clips played on an Animation (its own object's when `animation` is
// not set). A trigger fired again restarts its clip; a trigger it does not know is logged.
class Animator : public Component {
 public:
  Animation* animation = nullptr;
  std::vector<AnimatorTrigger> triggers;

  void SetTrigger(const std::string& triggerName);
  // The clip the trigger plays, or null.
  const std::string* ClipFor(const std::string& triggerName) const;

  static void Describe(Describer<Animator>& d);
};

}  // namespace engine
