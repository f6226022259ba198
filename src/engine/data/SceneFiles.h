#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/AssetFolder.h"

namespace engine {

// A template file, assets/scenes/prefabs/NAME.json: {"params": {...}, "object": OBJECT}.
struct TemplateFile {
  std::string name;
  std::string shown;      // "assets/scenes/prefabs/NAME.json"
  nlohmann::json params;  // each param's default; null = the use must give it
  nlohmann::json object;
  bool usesParams = false;  // some text in `object` holds a "$"; else every use builds `object` as it is
};

// Scene and template files, parsed once and kept (a scene loads again on every language change).
class SceneFiles {
 public:
  explicit SceneFiles(const AssetFolder& folder) : _folder(folder) {}

  // assets/scenes/NAME.json; throws SceneError when it is missing or not JSON.
  const nlohmann::json& Scene(const std::string& name);
  // Null when there is no such file; throws SceneError when it is not a template.
  const TemplateFile* Template(const std::string& name);
  std::vector<std::string> TemplateNames() const;

  std::string SceneShown(const std::string& name) const { return _folder.Shown(SceneRelative(name)); }
  std::string TemplateShown(const std::string& name) const { return _folder.Shown(TemplateRelative(name)); }
  void Clear();

 private:
  static std::string SceneRelative(const std::string& name) { return "scenes/" + name + ".json"; }
  static std::string TemplateRelative(const std::string& name) { return "scenes/prefabs/" + name + ".json"; }

  const AssetFolder& _folder;
  std::unordered_map<std::string, nlohmann::json> _scenes;
  std::unordered_map<std::string, std::unique_ptr<TemplateFile>> _templates;
};

}  // namespace engine
