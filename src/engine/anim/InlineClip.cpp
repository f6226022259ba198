/*
 * Builds a shared clip from an object inside scene data through LoadAnimationClip, passing any
 * EngineError on to the field loader so that it is reported as a field's failure.
 */
#include "engine/anim/InlineClip.h"

#include <nlohmann/json.hpp>

#include "engine/anim/LoadAnimationClip.h"

namespace engine {

void FieldTraits<InlineClip>::Load(InlineClip& out, const nlohmann::json& v, FieldLoader& l) {
  if (!v.is_object() || !v.contains("name") || !v["name"].is_string()) detail::WrongKind(l, kind, v);
  const std::string name = v["name"].get<std::string>();
  try {
    out.clip = LoadAnimationClip(v, name, "written in the scene");
  } catch (const EngineError& e) {
    l.Fail(e.what());
  }
}

}  // namespace engine
