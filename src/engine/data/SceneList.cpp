/*
 * Maps the build list's indices to scene names and builds scenes and templates into a world
 * through SceneBuilder. The list is read on construction and again on Reload, and SceneFiles
 * supplies the parsed JSON in between. Build and LoadPrefab both remove what they added when a
 * step throws, then pass the exception on. Validate runs the same Build against a world of its
 * own.
 */
#include "engine/data/SceneList.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/data/AssetLibrary.h"
#include "engine/data/AssetName.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/SceneError.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"

namespace engine {

namespace {

constexpr const char* kBuildList = "scenes/build.json";

// Objects added under `root` since it had `before` children.
void DestroyAddedSince(World& world, Object& root, size_t before) {
  // The pointers are gathered first, so that destroying an object cannot disturb the walk over the
  // children.
  std::vector<Object*> added;
  for (size_t i = before; i < root.children().size(); ++i) added.push_back(root.children()[i].get());
  for (Object* object : added) world.DestroyNow(*object);
}

}  // namespace

// `_files` keeps a reference to `_folder`, so `_folder` must stay declared before it in the class.
SceneList::SceneList(const std::filesystem::path& assetsDir, AssetLibrary& assets)
    : _folder(assetsDir), _assets(assets), _files(_folder) {
  ReadBuildList();
}

// Names gather in a local list and replace `_names` only at the end, so a faulty build list leaves
// the previous names in force.
void SceneList::ReadBuildList() {
  const std::string shown = _folder.Shown(std::string(kBuildList));
  const std::optional<nlohmann::json> list = ReadJsonFile(_folder.File(kBuildList), shown);
  if (!list) throw SceneError(fmt::format("{}: no such file (the build list of scenes)", shown));
  const auto fail = [&](const std::string& message) { return SceneError(fmt::format("{}: {}", shown, message)); };
  // The object test comes first because the later ones look inside it. The size test refuses any
  // key besides "scenes".
  if (!list->is_object() || !list->contains("scenes") || !list->at("scenes").is_array() || list->size() != 1)
    throw fail("the build list is {\"scenes\": [\"main\", ...]}");
  std::vector<std::string> names;
  for (const auto& item : list->at("scenes")) {
    if (!item.is_string() || !IsSafeAssetName(item.get<std::string>()))
      throw fail(fmt::format("bad scene name {} (a scene is named after its file, without .json)", item.dump()));
    // IndexOf finds the first match only, so a second entry of the same name could never be
    // reached by name.
    if (std::find(names.begin(), names.end(), item.get<std::string>()) != names.end())
      throw fail(fmt::format("scene \"{}\" is listed twice", item.get<std::string>()));
    names.push_back(item.get<std::string>());
  }
  if (names.empty()) throw fail("the build list names no scene");
  _names = std::move(names);
}

// Gives -1 for a name that is not in the list. NameOf throws for that value.
int SceneList::IndexOf(std::string_view name) const {
  auto it = std::find(_names.begin(), _names.end(), name);
  return it == _names.end() ? -1 : static_cast<int>(it - _names.begin());
}

std::string SceneList::NameOf(int index) const {
  if (index < 0 || index >= Count())
    throw EngineError(fmt::format("no scene with index {} (the build list has {})", index, Count()));
  return _names[static_cast<size_t>(index)];
}

void SceneList::Build(World& world, Object& root, int index) {
  const std::string name = NameOf(index);
  const nlohmann::json& scene = _files.Scene(name);
  // Children already under `root` are kept on failure. With 3 present before, only those from
  // index 3 on are destroyed.
  const size_t before = root.children().size();
  try {
    SceneBuilder builder(_files, _assets, root, root);
    builder.BuildScene(scene, _files.SceneShown(name));
    // References are settled after the whole scene stands, since an object may refer to one built
    // later.
    builder.Finish();
  } catch (...) {
    DestroyAddedSince(world, root, before);
    throw;
  }
}

Object& SceneList::LoadPrefab(World& world, Object& parent, const std::string& name, const nlohmann::json& params) {
  // Built hidden, so that nothing becomes live before every reference is in place.
  Object& holder = parent.AddChild("(loading " + name + ")");
  holder.SetActive(false);
  try {
    // Absolute references start at the world's root here, while Build passes its own `root` for
    // both places.
    SceneBuilder builder(_files, _assets, world.root(), holder, parent.Path());
    Object& instance = builder.BuildTemplate(name, params, holder, "code (LoadPrefab)");
    builder.Finish();
    // The instance leaves the holder before the holder is destroyed, or it would be destroyed with
    // it. Moving it only after Finish means a failed build never shows under `parent` outside the
    // hidden holder.
    instance.SetParent(parent);
    world.DestroyNow(holder);
    return instance;
  } catch (...) {
    world.DestroyNow(holder);
    throw;
  }
}

// Each scene gets a fresh stage, so objects of one cannot satisfy references in the next. An
// exception from `alsoCheck` is caught like one from Build, and messages it had already added stay
// in the list.
std::vector<std::string> SceneList::Validate(const SceneCheck& alsoCheck) {
  MemoryPrefStore prefs;
  VirtualClock clock;
  Log log;
  log.Capture();
  World world(prefs, clock, log);
  std::vector<std::string> problems;
  for (int i = 0; i < Count(); ++i) {
    Object& stage = world.CreateObject("(checking)");
    // Switched off before Build, so the components added beneath it stay inactive.
    stage.SetActive(false);
    try {
      Build(world, stage, i);
      if (alsoCheck) alsoCheck(NameOf(i), stage, problems);
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
    world.DestroyNow(stage);
  }
  return problems;
}

// The cache is emptied first. If the build list then fails to read, the old names remain and their
// files are parsed afresh on next use.
void SceneList::Reload() {
  _files.Clear();
  ReadBuildList();
}

}  // namespace engine
