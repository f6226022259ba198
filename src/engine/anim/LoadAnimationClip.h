#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

// Builds a clip from its JSON form:
//   {"length": 1, "loop": false,
//    "tracks": [{"path": "Bubble", "property": "scale", "keys": [[0, [0, 0]], [0.3, [1, 1]]]}],
//    "events": [{"time": 1, "component": "N1", "operation": "Harvest", "arg": 5}]}
// Throws EngineError naming the clip's file (`source`, or clips/NAME.json) and what is wrong.
std::unique_ptr<AnimationClip> LoadAnimationClip(const nlohmann::json& data, const std::string& name,
                                                 const std::string& source = {});

// Reads and parses a clip file. `name` defaults to the file's stem, `shown` (the file as
// messages show it) to its path.
std::unique_ptr<AnimationClip> LoadAnimationClipFile(const std::filesystem::path& file, std::string name = {},
                                                     std::string shown = {});

}  // namespace engine
