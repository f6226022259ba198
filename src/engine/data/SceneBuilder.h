#pragma once
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Registry.h"

namespace engine {

class AssetLibrary;
class Object;
class SceneFiles;
struct TemplateFile;

// Builds objects from scene data through the registry. Every value is read with its place (file,
// object, component, field) so that an error names all four. References are resolved in
// Finish, once the whole tree exists. A builder serves one load and is thrown away after it,
// whether the load worked or not; the caller destroys what a failed load built.
class SceneBuilder final : public FieldLoader {
 public:
  // `sceneRoot` is what "/Path" starts from; object paths in messages are shown below
  // `shownRoot`, after `shownPrefix`.
  SceneBuilder(SceneFiles& files, AssetLibrary& assets, Object& sceneRoot, Object& shownRoot,
               std::string shownPrefix = {});

  // A scene file {"objects": [...]}: its objects go under the scene root.
  void BuildScene(const nlohmann::json& scene, const std::string& shown);
  // One use of template `name` under `parent`, as if written {"template": name, "params": params}
  // in a file shown as `usedIn`.
  Object& BuildTemplate(const std::string& name, const nlohmann::json& params, Object& parent,
                        const std::string& usedIn);
  // Resolves the references of everything built.
  void Finish();

  void Later(std::function<void()> resolve) override;
  Object* ResolveObject(const std::string& path) override;
  Component* ResolveComponent(const std::string& path, const TypeInfo* type,
                              const std::function<bool(Component*)>& fits) override;
  Asset* ResolveAsset(const std::string& name, const std::type_info& kind) override;
  [[noreturn]] void Fail(const std::string& message) override;

 private:
  // Where a value is written. The views point at registry names or literals, never at JSON.
  struct Place {
    const std::string* file = nullptr;  // shown file, with the template uses that led there
    Object* fileRoot = nullptr;         // relative paths start here
    Object* object = nullptr;
    std::string_view component;
    std::string_view field;
  };
  // The keys a template use sets on its instance's root, and where they were written.
  struct Override {
    const nlohmann::json* use;
    Place place;
  };

  Object& BuildObject(const nlohmann::json& entry, Object& parent, const Place& at);
  void Fill(Object& object, const nlohmann::json& entry, const Place& at, const std::vector<Override>& overrides);
  void FillFromTemplate(Object& object, const nlohmann::json& use, const Place& at,
                        const std::vector<Override>& overrides);
  nlohmann::json ParamValues(const TemplateFile& file, const nlohmann::json& use, const Place& at);
  void ApplyProperties(Object& object, const nlohmann::json& entry, const Place& at);
  void BuildComponents(Object& object, const nlohmann::json& list, const Place& at);
  void BuildComponent(Object& object, const nlohmann::json& entry, const Place& at);
  void BuildChildren(Object& object, const nlohmann::json& list, const Place& at);

  // Sets the place of the value about to be read.
  void At(const Place& place, std::string_view field = {});
  [[noreturn]] void FailAt(const Place& place, std::string_view field, const std::string& message);
  std::string Describe(const Place& place) const;
  std::string Shown(const Object& object) const;
  const std::string& KeepText(std::string text);

  SceneFiles& _files;
  AssetLibrary& _assets;
  Object& _sceneRoot;
  Object& _shownRoot;
  std::string _shownPrefix;
  Place _at;
  std::vector<std::pair<Place, std::function<void()>>> _later;
  int _depth = 0;                           // objects and template uses being filled, one within another
  std::vector<std::string> _templateStack;  // uses being built, to catch a template that uses itself
  std::deque<std::string> _texts;           // file descriptions the places point at
};

}  // namespace engine
