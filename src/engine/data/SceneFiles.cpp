/*
 * Reads scene and template JSON from the asset folder at the first request for a name and answers
 * later requests from two maps. A scene is kept just as parsed, while a template has its shape
 * checked and its use of params worked out before it is kept. A failed read stores nothing, so the
 * next request tries the file again.
 */
#include "engine/data/SceneFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/data/AssetName.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneError.h"
#include "engine/data/TemplateParams.h"

namespace engine {

const nlohmann::json& SceneFiles::Scene(const std::string& name) {
  if (auto it = _scenes.find(name); it != _scenes.end()) return it->second;
  const std::string shown = SceneShown(name);
  if (!IsSafeAssetName(name)) throw SceneError(fmt::format("bad scene name \"{}\"", name));
  std::optional<nlohmann::json> scene = ReadJsonFile(_folder.File(SceneRelative(name)), shown);
  if (!scene) throw SceneError(fmt::format("{}: no such file (scene \"{}\")", shown, name));
  // Adding entries does not move those already in the map, so references handed out earlier hold
  // until Clear.
  return _scenes.emplace(name, std::move(*scene)).first->second;
}

// A name refused by IsSafeAssetName gives null like a missing file, where Scene throws for both.
const TemplateFile* SceneFiles::Template(const std::string& name) {
  if (auto it = _templates.find(name); it != _templates.end()) return it->second.get();
  if (!IsSafeAssetName(name)) return nullptr;
  const std::string shown = TemplateShown(name);
  std::optional<nlohmann::json> data = ReadJsonFile(_folder.File(TemplateRelative(name)), shown);
  if (!data) return nullptr;
  const auto fail = [&](const std::string& message) { return SceneError(fmt::format("{}: {}", shown, message)); };
  if (!data->is_object()) throw fail("a template file holds {\"params\": {...}, \"object\": {...}}");
  for (const auto& [key, _] : data->items())
    if (key != "params" && key != "object")
      throw fail(fmt::format("unknown key \"{}\" (a template file has \"params\" and \"object\")", key));
  auto file = std::make_unique<TemplateFile>();
  file->name = name;
  file->shown = shown;
  // Missing "params" become {}, but an explicit null is kept as null and refused by the check
  // below.
  file->params = data->value("params", nlohmann::json::object());
  if (!file->params.is_object()) throw fail("\"params\" must be an object {\"name\": default or null}");
  for (const auto& [key, _] : file->params.items())
    if (!IsParamName(key)) throw fail(fmt::format("bad param name \"{}\" (letters, digits and _)", key));
  if (!data->contains("object") || !data->at("object").is_object())
    throw fail("\"object\" must be the template's object {\"name\": ..., ...}");
  file->object = std::move(data->at("object"));
  file->usesParams = UsesParams(file->object);
  return _templates.emplace(name, std::move(file)).first->second.get();
}

std::vector<std::string> SceneFiles::TemplateNames() const {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path folder = _folder.File("scenes/prefabs");
  // Opening and stepping report through `error`: a missing folder gives an empty list, and a
  // failed step ends the walk with the names found so far.
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".json")
      names.push_back(it->path().lexically_relative(folder).replace_extension().generic_string());
  // Directory order is unspecified, so sorting keeps the list the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

void SceneFiles::Clear() {
  _scenes.clear();
  _templates.clear();
}

}  // namespace engine
