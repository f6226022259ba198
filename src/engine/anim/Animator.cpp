/*
 * Looks a trigger name up in the list loaded from scene data and plays the clip it names on an
 * Animation. SetTrigger asks ClipFor first and picks the target second; when either comes back
 * empty it logs and returns without playing.
 */
#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

void FieldTraits<AnimatorTrigger>::Load(AnimatorTrigger& out, const nlohmann::json& v, FieldLoader& l) {
  if (v.is_array() && v.size() == 2 && v[0].is_string() && v[1].is_string()) {
    out = {v[0].get<std::string>(), v[1].get<std::string>()};
    return;
  }
  // The size test turns away an object with further keys, so a misspelt extra is reported and not
  // ignored.
  if (!v.is_object() || !v.contains("trigger") || !v.contains("clip") || v.size() != 2) detail::WrongKind(l, kind, v);
  FieldTraits<std::string>::Load(out.trigger, v["trigger"], l);
  FieldTraits<std::string>::Load(out.clip, v["clip"], l);
}

// Scans in list order, so of two entries with one name the first wins. The pointer leads into
// `triggers` and dangles once that list changes.
const std::string* Animator::ClipFor(const std::string& triggerName) const {
  for (const AnimatorTrigger& t : triggers)
    if (t.trigger == triggerName) return &t.clip;
  return nullptr;
}

void Animator::SetTrigger(const std::string& triggerName) {
  const std::string* clip = ClipFor(triggerName);
  if (!clip) {
    world().log().Info("{}: no trigger \"{}\"", DebugName(), triggerName);
    return;
  }
  Animation* target = animation ? animation : object().GetComponent<Animation>();
  if (!target) {
    world().log().Info("{}: trigger \"{}\" has no Animation to play \"{}\" on", DebugName(), triggerName, *clip);
    return;
  }
  target->Play(*clip);
}

void Animator::Describe(Describer<Animator>& d) {
  d.Field("animation", &Animator::animation)
      .Field("triggers", &Animator::triggers)
      .Operation("SetTrigger", &Animator::SetTrigger);
}

}  // namespace engine
