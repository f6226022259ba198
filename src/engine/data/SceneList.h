#pragma once
// Scenes as data. The format (assets/scenes/):
//
//   build.json          {"scenes": ["main", "demo", ...]}; index 0 loads at start.
//   NAME.json           {"objects": [OBJECT, ...]}
//   OBJECT              {"name": "Header", "tag": "", "active": true, "position": [x, y] or [x, y, z],
//                        "scale": [sx, sy], "rotation": degrees, "size": [w, h], "keepOnLoad": false,
//                        "components": [{"type": "Text", "text": "0", "fontSize": 60, ...}, ...],
//                        "children": [OBJECT, ...]}
//   template use        {"template": "BusinessCard", "name": "N1", "position": [...], "params": {...}}
//                       builds prefabs/BusinessCard.json = {"params": {"prefix": null, "cost": "0"},
//                       "object": OBJECT}; null marks a param the use must give. In the template a
//                       text that is exactly "$name" becomes the param's value (any JSON) and
//                       "${name}" in a longer text becomes its text. The use's name, tag, active,
//                       position, scale, rotation, size and keepOnLoad override the template root's.
//                       Templates may use templates.
//   references          "Bubble/Total" from the root of the file or template instance the value is
//                       written in, "/Header/Energy" from the scene root, "." the object itself,
//                       "../X" from its parent. A component reference may end in ":Type"
//                       ("Bubble/Total:Text"); without it, the object's first component of the
//                       field's type is taken. null is no reference.
//   assets              by name: Sprite, Font, AudioClip, AnimationClip (see AssetLibrary).
//   event bindings      {"target": path, "component": "N1", "operation": "Harvest", "arg": 5}
//
// Beyond that, and compatible with it: // and /* */ comments; "scale" as one number (uniform in
// the canvas plane; [sx, sy] keeps z at 1); "rotation" as [x, y, z]; "enabled": false on a
// component whose type has no field of that name; in templates "$$" for a literal "$" (a "$"
// followed by a param name must be a declared param; "$5" stays as written). An object without a
// name is called "Object", a template's root without one takes the template's name.
//
// Stricter than plain JSON: a key written twice in one object, an unknown key or field, an int a
// field cannot hold, and a binding whose target lacks the named component are errors. Every error
// is a SceneError naming the file, the object path and the field; a scene that fails builds
// nothing.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/AssetFolder.h"
#include "engine/data/SceneFiles.h"

namespace engine {

class AssetLibrary;

class SceneList final : public SceneSource {
 public:
  // Reads scenes/build.json at once (throws SceneError when it is missing or wrong).
  SceneList(const std::filesystem::path& assetsDir, AssetLibrary& assets);

  int Count() const override { return static_cast<int>(_names.size()); }
  int IndexOf(std::string_view name) const override;
  std::string NameOf(int index) const override;
  void Build(World& world, Object& root, int index) override;

  // Builds template `name` under `parent` while the game runs; "/Path" references start at the
  // world's root. Its components become live at once when it is shown. Throws SceneError,
  // leaving nothing behind.
  Object& LoadPrefab(World& world, Object& parent, const std::string& name,
                     const nlohmann::json& params = nlohmann::json::object());

  // Builds every scene of the build list in a throwaway world (no component becomes live):
  // one message per scene that fails, none when all are good. `alsoCheck` then looks at each
  // scene that built (the layout check) and adds its own messages.
  using SceneCheck =
      std::function<void(const std::string& scene, const Object& root, std::vector<std::string>& problems)>;
  std::vector<std::string> Validate(const SceneCheck& alsoCheck = {});

  // Forgets the parsed files and reads the build list again (after scenes were edited).
  void Reload();

 private:
  void ReadBuildList();

  AssetFolder _folder;
  AssetLibrary& _assets;
  SceneFiles _files;
  std::vector<std::string> _names;
};

}  // namespace engine
