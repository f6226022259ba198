/*
 * Builds a tree of Objects with their components from parsed JSON, and stops at the first mistake
 * with a SceneError that says where it is. BuildScene and BuildTemplate both end in Fill, which
 * sets properties, then components, then children, and calls itself again for children and for the
 * object inside a template. The current place is kept in _at, which has to be set before a loader
 * runs, since loaders get only the builder and report through it. Work that needs the finished
 * tree is queued with Later and runs in Finish, so Finish has to be called after building.
 */
#include "engine/data/SceneBuilder.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>

#include "engine/core/Object.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/SceneError.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/Suggest.h"
#include "engine/data/TemplateParams.h"

namespace engine {

namespace {

// Keys outside this list are rejected, and the list also feeds the suggestions in messages. A new
// property has to be added here, in kUseKeys if a template use may set it, and in ApplyProperties,
// or it is accepted and then ignored.
const std::vector<std::string> kObjectKeys{"name",     "tag",  "active",     "position",   "scale",
                                           "rotation", "size", "keepOnLoad", "components", "children"};
// A use has no "components" or "children": those come from the template's own file.
const std::vector<std::string> kUseKeys{"template", "params", "name",     "tag",  "active",
                                        "position", "scale",  "rotation", "size", "keepOnLoad"};
constexpr size_t kNamesShown = 10;
// Counts nested Fill calls, not objects. A template use takes two, one for the use and one for the
// file's object, so 100 levels hold 50 templates nested directly in each other.
constexpr int kMaxObjectDepth = 100;

// Gives the object a name before its entry is checked, so that errors in it can already show a
// path. A "name" of the wrong kind is passed over here and reported later by ApplyProperties.
std::string InitialName(const nlohmann::json& entry) {
  if (auto it = entry.find("name"); it != entry.end() && it->is_string()) return it->get<std::string>();
  if (auto it = entry.find("template"); it != entry.end() && it->is_string()) return it->get<std::string>();
  return "Object";
}

std::string Found(const nlohmann::json& value) { return fmt::format("{} ({})", detail::JsonKind(value), value.dump()); }

// "A, B, C" for a list that may be long (a page of twenty-one cards).
std::string SomeNames(const std::vector<std::string>& names) {
  if (names.size() <= kNamesShown) return JoinNames(names);
  const std::vector<std::string> first(names.begin(), names.begin() + kNamesShown);
  // For twenty-one names this gives the first ten and "and 11 more".
  return fmt::format("{} and {} more", JoinNames(first), names.size() - kNamesShown);
}

std::vector<std::string> ChildNames(const Object& object) {
  std::vector<std::string> names;
  for (const auto& child : object.children()) names.push_back(child->name);
  return names;
}

std::vector<std::string> ComponentNames(const Object& object) {
  std::vector<std::string> names;
  for (const auto& c : object.components()) names.push_back(c->TypeName());
  return names;
}

std::vector<std::string> FieldNames(const TypeInfo& type) {
  std::vector<std::string> names;
  // The type's own fields come first, then those of its base, and so on up the chain.
  for (const TypeInfo* t = &type; t; t = t->base)
    for (const auto& f : t->fields) names.push_back(f.name);
  return names;
}

// Matches a whole first step, not just a prefix: "." matches "." and "./a", but neither "..", nor
// ".a", because the character after the step has to be a slash.
bool StartsWithStep(std::string_view path, std::string_view step) {
  return path == step || (path.starts_with(step) && path.size() > step.size() && path[step.size()] == '/');
}

}  // namespace

// shownRoot and shownPrefix only affect how paths are printed in messages. Lookups start from
// sceneRoot or from the place being built.
SceneBuilder::SceneBuilder(SceneFiles& files, AssetLibrary& assets, Object& sceneRoot, Object& shownRoot,
                           std::string shownPrefix)
    : _files(files),
      _assets(assets),
      _sceneRoot(sceneRoot),
      _shownRoot(shownRoot),
      _shownPrefix(std::move(shownPrefix)) {}

void SceneBuilder::BuildScene(const nlohmann::json& scene, const std::string& shown) {
  // The top place has no object, so errors in the file's outer structure name the file alone. Its
  // file root is the scene root, which is where plain paths in a scene file start.
  const Place top{&KeepText(shown), &_sceneRoot, nullptr, {}, {}};
  if (!scene.is_object()) FailAt(top, {}, "a scene file holds {\"objects\": [...]}, found " + Found(scene));
  for (const auto& [key, _] : scene.items())
    if (key != "objects") FailAt(top, {}, fmt::format("unknown key \"{}\" (a scene file has \"objects\")", key));
  auto objects = scene.find("objects");
  if (objects == scene.end()) FailAt(top, {}, "no \"objects\" list");
  At(top, "objects");
  if (!objects->is_array()) detail::WrongKind(*this, "array of objects", *objects);
  for (const auto& item : *objects) {
    if (!item.is_object()) FailAt(top, "objects", "expected an object {\"name\": ...}, found " + Found(item));
    BuildObject(item, _sceneRoot, top);
  }
}

// Wraps the arguments in a use entry, so a template made from code takes the same path as one
// written in a scene. params has to be a JSON object even when there is nothing to pass, because
// ParamValues rejects null. Checks and references queued on the way wait for Finish.
Object& SceneBuilder::BuildTemplate(const std::string& name, const nlohmann::json& params, Object& parent,
                                    const std::string& usedIn) {
  const nlohmann::json use{{"template", name}, {"params", params}};
  Object& object = parent.AddChild(name);
  Fill(object, use, Place{&KeepText(usedIn), &parent, &object, {}, {}}, {});
  return object;
}

Object& SceneBuilder::BuildObject(const nlohmann::json& entry, Object& parent, const Place& at) {
  // The object joins its parent before it is filled, because Shown climbs the parents to print its
  // path. The file root is handed on unchanged, so plain paths mean the same at any depth of one
  // file.
  Object& object = parent.AddChild(InitialName(entry));
  Fill(object, entry, Place{at.file, at.fileRoot, &object, {}, {}}, {});
  return object;
}

void SceneBuilder::Fill(Object& object, const nlohmann::json& entry, const Place& at,
                        const std::vector<Override>& overrides) {
  // Each level is a few calls deep; templates within templates could nest without end.
  if (_depth >= kMaxObjectDepth)
    FailAt(at, {}, fmt::format("objects and template uses are nested deeper than {} levels", kMaxObjectDepth));
  ++_depth;
  // Lowers the depth on every way out, including the early return for templates and a thrown
  // error.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{_depth};
  if (entry.contains("template")) {
    FillFromTemplate(object, entry, at, overrides);
    return;
  }
  for (const auto& [key, _] : entry.items())
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
      FailAt(at, {},
             fmt::format("unknown key \"{}\"{} (an object has: {})", key, DidYouMean(key, kObjectKeys),
                         JoinNames(kObjectKeys)));
  ApplyProperties(object, entry, at);
  // Overrides come after the file's own values and run from the innermost use to the outermost, so
  // the last one wins. If template B sets tag "b", its use inside A sets "a" and the scene's use
  // of A sets "s", the object ends with "s". Each override carries its own place, so a bad value
  // is reported where it was written.
  for (const auto& o : overrides) ApplyProperties(object, *o.use, o.place);
  if (auto it = entry.find("components"); it != entry.end()) BuildComponents(object, *it, at);
  if (auto it = entry.find("children"); it != entry.end()) BuildChildren(object, *it, at);
}

// Fills the object that already exists; the template's top object becomes this object and adds no
// level to the tree. If the file's object is itself a template use, the Fill at the end leads back
// here with a longer list of overrides.
void SceneBuilder::FillFromTemplate(Object& object, const nlohmann::json& use, const Place& at,
                                    const std::vector<Override>& overrides) {
  for (const auto& [key, _] : use.items())
    if (std::find(kUseKeys.begin(), kUseKeys.end(), key) == kUseKeys.end())
      FailAt(at, {},
             fmt::format("unknown key \"{}\" in a template use{} (a use has: {})", key, DidYouMean(key, kUseKeys),
                         JoinNames(kUseKeys)));
  At(at, "template");
  std::string name;
  FieldTraits<std::string>::Load(name, use.at("template"), *this);
  const TemplateFile* file = nullptr;
  try {
    file = _files.Template(name);
  } catch (const SceneError& e) {
    // The message is raised again at the use, so the text holds both what is wrong with the
    // template and who asked for it.
    FailAt(at, "template", e.what());
  }
  if (!file)
    FailAt(at, "template",
           fmt::format("unknown template \"{}\": no file {}{}", name, _files.TemplateShown(name),
                       DidYouMean(name, _files.TemplateNames())));
  // The stack holds only the templates being filled right now, so siblings may share a template.
  // With A and B open, a use of A in B fails with "A -> B -> A".
  if (std::find(_templateStack.begin(), _templateStack.end(), name) != _templateStack.end())
    FailAt(at, "template",
           fmt::format("template \"{}\" uses itself ({} -> {})", name, fmt::join(_templateStack, " -> "), name));

  const nlohmann::json params = ParamValues(*file, use, at);
  // A template whose texts hold no "$" is built from the kept file itself, not from a copy.
  nlohmann::json substituted;
  // The error is held back until the instance has its name and the inner place exists, then thrown
  // from there. Until then the entry is null, in which looking up "name" finds nothing.
  std::string substitutionError;
  if (file->usesParams) {
    try {
      substituted = SubstituteParams(file->object, params);
    } catch (const ParamError& e) {
      substitutionError = e.what();
    }
  }
  // This refers to the local copy or to the kept file, and is read throughout the nested Fill.
  // That Fill may load more templates, so the file has to stay where it is while others are added.
  const nlohmann::json& entry = file->usesParams ? substituted : file->object;
  // The instance is named before its file is described, so messages show its final path.
  if (auto name = entry.find("name"); !use.contains("name") && name != entry.end() && name->is_string())
    object.name = name->get<std::string>();
  const std::string& usedAt = KeepText(fmt::format("{} (used at \"{}\" in {})", file->shown, Shown(object), *at.file));
  // The instance is the file root for everything inside the template. A plain path "Label"
  // therefore finds the instance's own child, wherever the template is used.
  const Place inner{&usedAt, &object, &object, {}, {}};
  if (!substitutionError.empty()) FailAt(inner, {}, substitutionError);

  // This use goes ahead of the outer ones, which lets the outer ones overwrite it.
  std::vector<Override> all{Override{&use, at}};
  all.insert(all.end(), overrides.begin(), overrides.end());
  _templateStack.push_back(name);
  Fill(object, entry, inner, all);
  _templateStack.pop_back();
}

// Starts from the file's defaults and lays the given values over them. A null default marks a
// required param: with {"text": null, "size": 2}, giving {"text": "Hi"} yields "Hi" and 2, while
// giving nothing fails on "text". A null that is given explicitly counts as given.
nlohmann::json SceneBuilder::ParamValues(const TemplateFile& file, const nlohmann::json& use, const Place& at) {
  nlohmann::json params = file.params;
  std::vector<std::string> declared;
  for (const auto& [key, _] : file.params.items()) declared.push_back(key);
  // A missing "params" means none are given, but "params": null is a value of the wrong kind and
  // fails below.
  const nlohmann::json given = use.value("params", nlohmann::json::object());
  At(at, "params");
  if (!given.is_object()) detail::WrongKind(*this, "object {\"param\": value}", given);
  for (const auto& [key, value] : given.items()) {
    if (!file.params.contains(key))
      FailAt(at, "params",
             fmt::format("template \"{}\" has no param \"{}\"{} (its params: {})", file.name, key,
                         DidYouMean(key, declared), JoinNames(declared)));
    params[key] = value;
  }
  for (const auto& [key, value] : file.params.items())
    if (value.is_null() && !given.contains(key))
      FailAt(at, "params", fmt::format("template \"{}\" needs param \"{}\"", file.name, key));
  return params;
}

// Touches only the properties whose keys are present. This is what lets Fill call it several times
// on one object, each call adding a layer over the last.
void SceneBuilder::ApplyProperties(Object& object, const nlohmann::json& entry, const Place& at) {
  if (auto it = entry.find("name"); it != entry.end()) {
    At(at, "name");
    std::string name;
    FieldTraits<std::string>::Load(name, *it, *this);
    // A slash separates the steps of a path in ResolveObject, so a name holding one could never be
    // found.
    if (name.empty() || name.find('/') != std::string::npos)
      Fail(fmt::format("an object's name is a text without \"/\", found \"{}\"", name));
    object.name = std::move(name);
  }
  if (auto it = entry.find("tag"); it != entry.end()) {
    At(at, "tag");
    FieldTraits<std::string>::Load(object.tag, *it, *this);
  }
  if (auto it = entry.find("active"); it != entry.end()) {
    At(at, "active");
    bool active = true;
    FieldTraits<bool>::Load(active, *it, *this);
    object.SetActive(active);
  }
  if (auto it = entry.find("position"); it != entry.end()) {
    At(at, "position");
    FieldTraits<Vec3>::Load(object.position, *it, *this);
  }
  if (auto it = entry.find("scale"); it != entry.end()) {
    At(at, "scale");
    // A number or a pair also sets z to 1, whatever an earlier layer left there: 2 gives {2, 2, 1}
    // and [2, 3] gives {2, 3, 1}.
    if (it->is_number()) {  // uniform in the canvas plane
      const float s = detail::ReadFloat(*it, *this);
      object.scale = {s, s, 1};
    } else if (it->is_array() && it->size() == 2) {
      Vec2 s;
      FieldTraits<Vec2>::Load(s, *it, *this);
      object.scale = {s.x, s.y, 1};
    } else {
      FieldTraits<Vec3>::Load(object.scale, *it, *this);
    }
  }
  if (auto it = entry.find("rotation"); it != entry.end()) {
    At(at, "rotation");
    // A single number turns around z only and keeps x and y. Over a template's [10, 20, 30], a use
    // with 45 gives {10, 20, 45}.
    if (it->is_array())
      FieldTraits<Vec3>::Load(object.rotation, *it, *this);
    else
      object.rotation.z = detail::ReadFloat(*it, *this);
  }
  if (auto it = entry.find("size"); it != entry.end()) {
    At(at, "size");
    FieldTraits<Vec2>::Load(object.size, *it, *this);
  }
  if (auto it = entry.find("keepOnLoad"); it != entry.end()) {
    At(at, "keepOnLoad");
    FieldTraits<bool>::Load(object.keepOnLoad, *it, *this);
  }
}

void SceneBuilder::BuildComponents(Object& object, const nlohmann::json& list, const Place& at) {
  At(at, "components");
  if (!list.is_array()) detail::WrongKind(*this, "array of components", list);
  for (const auto& entry : list) BuildComponent(object, entry, at);
}

void SceneBuilder::BuildComponent(Object& object, const nlohmann::json& entry, const Place& at) {
  if (!entry.is_object()) FailAt(at, "components", "expected a component {\"type\": ...}, found " + Found(entry));
  auto typeIt = entry.find("type");
  if (typeIt == entry.end()) FailAt(at, "components", "a component without \"type\": " + entry.dump());
  if (!typeIt->is_string()) FailAt(at, "components", "a component's \"type\" is a text, found " + Found(*typeIt));
  const std::string& typeName = typeIt->get_ref<const std::string&>();
  Place place = at;
  place.component = typeName;  // only for the errors below, thrown before the JSON can go
  const TypeInfo* info = Registry::Get().Find(typeName);
  if (!info)
    FailAt(place, {},
           fmt::format("unknown component type \"{}\"{}", typeName, DidYouMean(typeName, Registry::Get().Names())));
  if (!info->create)
    FailAt(place, {}, fmt::format("{} cannot be made from scene data (no default constructor)", typeName));
  // The name now comes from the registry, not from the JSON. This place is copied into the checks
  // queued below, and those run after a template's substituted JSON is gone.
  place.component = info->name;

  Component& component = object.Attach(info->create(), info);
  for (const auto& [key, value] : entry.items()) {
    if (key == "type") continue;
    const FieldInfo* field = info->FindField(key);
    // The type's own fields are looked up first, so a declared field called "enabled" takes the
    // value instead of the component's general flag.
    if (!field && key == "enabled") {
      At(place, "enabled");
      FieldTraits<bool>::Load(component.enabled, value, *this);
      continue;
    }
    if (!field) {
      const std::vector<std::string> fields = FieldNames(*info);
      FailAt(place, {},
             fmt::format("{} has no field \"{}\"{} (its fields: {})", info->name, key, DidYouMean(key, fields),
                         JoinNames(fields)));
    }
    At(place, field->name);
    try {
      field->load(component, value, *this);
    } catch (const SceneError&) {
      // A SceneError already carries its place, so it passes through unchanged; adding the place
      // again would repeat it. Other exceptions get it from Fail.
      throw;
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }
  // Checked once the whole tree is built, after the template uses have set their values.
  for (const TypeInfo* t = info; t; t = t->base)
    for (const auto& check : t->checks)
      Later([this, &component, &check, place] {
        // The queued place still names the field that was loaded last. The check knows which field
        // is wrong, so its error is reported with that field instead.
        try {
          check(component);
        } catch (const FieldValueError& e) {
          FailAt(place, e.field, e.what());
        }
      });
}

void SceneBuilder::BuildChildren(Object& object, const nlohmann::json& list, const Place& at) {
  At(at, "children");
  if (!list.is_array()) detail::WrongKind(*this, "array of objects", list);
  for (const auto& item : list) {
    if (!item.is_object()) FailAt(at, "children", "expected an object {\"name\": ...}, found " + Found(item));
    BuildObject(item, object, at);
  }
}

// Runs the queued work in the order it was added. The loop goes by index and reads the size again
// each time, because a running entry may call Later: if the first of two adds a third, that one
// runs in the same pass.
void SceneBuilder::Finish() {
  for (size_t i = 0; i < _later.size(); ++i) {
    // Restores the place that was current when the work was queued, so errors name the right field
    // and ResolveObject starts from the right object.
    _at = _later[i].first;
    // Moved out before the call, since growth of the queue could otherwise move the function while
    // it is running.
    const std::function<void()> resolve = std::move(_later[i].second);  // may add more while it runs
    try {
      resolve();
    } catch (const SceneError&) {
      throw;
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }
  _later.clear();
}

// Stores the current place along with the work, so At has to be called first. Anything the
// function holds by reference has to live until Finish.
void SceneBuilder::Later(std::function<void()> resolve) { _later.emplace_back(_at, std::move(resolve)); }

// Follows a path from one of three starts: "/A" from the scene root, "./A" or "../A" from the
// object being described, and "A" from the file root. For an object Room/Key, "../Door" climbs to
// Room and then takes its child Door. Only objects that already exist can be found.
Object* SceneBuilder::ResolveObject(const std::string& path) {
  if (path.empty()) Fail("an empty path (null means no object)");
  Object* from = _at.fileRoot;
  std::string_view rest = path;
  if (path.front() == '/') {
    from = &_sceneRoot;
    rest.remove_prefix(1);
  } else if ((StartsWithStep(path, ".") || StartsWithStep(path, "..")) && _at.object) {
    from = _at.object;
  }
  const auto fromText = [&] { return from == &_sceneRoot ? std::string("the scene root") : '"' + Shown(*from) + '"'; };
  Object* at = from;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    // Empty steps are skipped, so "A//B" and "A/B/" both mean "A/B".
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      // Only the scene root stops the climb, so a path in a template may lead out of its instance.
      if (at == &_sceneRoot || !at->parent())
        Fail(fmt::format("no object \"{}\" (from {}): it goes above the scene root", path, fromText()));
      at = at->parent();
      continue;
    }
    Object* next = nullptr;
    // Siblings may share a name; the first one in child order is taken.
    for (const auto& child : at->children())
      if (child->name == step) {
        next = child.get();
        break;
      }
    if (!next) {
      const std::string where = at == &_sceneRoot ? std::string("the scene root") : '"' + Shown(*at) + '"';
      const std::vector<std::string> names = ChildNames(*at);
      Fail(fmt::format("no object \"{}\" (from {}): {} has no child \"{}\"{} (its children: {})", path, fromText(),
                       where, step, DidYouMean(step, names), SomeNames(names)));
    }
    at = next;
  }
  // Reached by "/" alone, or by ".." from a top-level object.
  if (at == &_sceneRoot) Fail(fmt::format("\"{}\" is the scene root, not an object in it", path));
  return at;
}

// Reads "object:Type", or just "object" for the first component that fits the field. The caller's
// fits test decides what is accepted; type only supplies the wording of messages and may be null.
Component* SceneBuilder::ResolveComponent(const std::string& path, const TypeInfo* type,
                                          const std::function<bool(Component*)>& fits) {
  // The last colon splits the path, so "A:B:Door" means type Door on the object "A:B".
  const size_t colon = path.rfind(':');
  const std::string objectPath = colon == std::string::npos ? path : path.substr(0, colon);
  // With nothing before the colon, as in ":Door", the component is looked for on the object being
  // described.
  Object* object = ResolveObject(objectPath.empty() ? "." : objectPath);
  const std::string wanted = type ? type->name : std::string("component of the field's type");
  const std::string has = JoinNames(ComponentNames(*object), "no components");
  if (colon == std::string::npos) {
    for (const auto& c : object->components())
      if (fits(c.get())) return c.get();
    Fail(fmt::format("\"{}\" has no {} (it has {})", objectPath, wanted, has));
  }
  const std::string typeName = path.substr(colon + 1);
  const TypeInfo* named = Registry::Get().Find(typeName);
  if (!named)
    Fail(fmt::format("unknown component type \"{}\" in \"{}\"{}", typeName, path,
                     DidYouMean(typeName, Registry::Get().Names())));
  // Tells two failures apart: the named type is there but does not suit the field, or it is not
  // there at all. The search goes on after a misfit, since a later component may suit.
  bool sawNamed = false;
  for (const auto& c : object->components()) {
    if (!c->typeInfo() || !c->typeInfo()->IsA(*named)) continue;
    sawNamed = true;
    if (fits(c.get())) return c.get();
  }
  if (sawNamed) Fail(fmt::format("the {} on \"{}\" is not a {}", typeName, objectPath, wanted));
  Fail(fmt::format("\"{}\" has no {} (it has {})", objectPath, typeName, has));
}

Asset* SceneBuilder::ResolveAsset(const std::string& name, const std::type_info& kind) {
  try {
    return _assets.Find(name, kind);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

// Always throws. Callers rely on that: they use a pointer right after its failed check, or end
// without returning a value.
void SceneBuilder::Fail(const std::string& message) { throw SceneError(Describe(_at) + ": " + message); }

void SceneBuilder::At(const Place& place, std::string_view field) {
  _at = place;
  _at.field = field;
}

void SceneBuilder::FailAt(const Place& place, std::string_view field, const std::string& message) {
  At(place, field);
  Fail(message);
}

// Puts together whatever the place holds, as in: a.json: object "Room/Key", component Door, field
// "target". The first part after the file gets a colon and later ones a comma.
std::string SceneBuilder::Describe(const Place& place) const {
  std::string out = place.file ? *place.file : std::string("scene data");
  if (place.object) out += fmt::format(": object \"{}\"", Shown(*place.object));
  if (!place.component.empty()) out += fmt::format("{} component {}", place.object ? "," : ":", place.component);
  if (!place.field.empty())
    out += fmt::format("{} field \"{}\"", place.object || !place.component.empty() ? "," : ":", place.field);
  return out;
}

// Collects names from the object upwards, then joins them in reverse. With the prefix "Level", an
// object B in A under the shown root prints as "Level/A/B"; one reached only through the scene
// root gets no prefix.
std::string SceneBuilder::Shown(const Object& object) const {
  std::vector<std::string_view> names;
  const Object* at = &object;
  for (; at && at != &_shownRoot && at != &_sceneRoot; at = at->parent()) names.push_back(at->name);
  std::string path = at == &_shownRoot ? _shownPrefix : std::string();
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += *it;
  }
  return path;
}

// Places point at these texts, and queued work keeps such places until Finish. The container
// therefore must not move its elements when it grows.
const std::string& SceneBuilder::KeepText(std::string text) { return _texts.emplace_back(std::move(text)); }

}  // namespace engine
