#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Error.h"
#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace engine {

class Object;
class TypeInfo;

// Scene values are read through this: the scene loader implements it, adding the file, object
// path and field to every error.
class FieldLoader {
 public:
  virtual ~FieldLoader() = default;
  // Runs once the whole tree is built (references to objects that come later in the file).
  virtual void Later(std::function<void()> resolve) = 0;
  virtual Object* ResolveObject(const std::string& path) = 0;
  virtual Component* ResolveComponent(const std::string& path, const TypeInfo* type,
                                      const std::function<bool(Component*)>& fits) = 0;
  virtual Asset* ResolveAsset(const std::string& name, const std::type_info& kind) = 0;
  [[noreturn]] virtual void Fail(const std::string& message) = 0;
};

// Where each object and component of a template went in its copy: filled while the copy's
// objects and components are made, then put in order once for the fields' lookups. A copy
// keeps one and clears it, so that making a copy does not allocate a node per entry.
class CopyMap {
 public:
  void Add(const void* from, void* to) { _pairs.emplace_back(from, to); }
  // Puts the entries in order; Find answers only after this.
  void Seal();
  // Where `from` went, or null when it is not part of the template.
  void* Find(const void* from) const;
  void Clear() { _pairs.clear(); }

 private:
  std::vector<std::pair<const void*, void*>> _pairs;
};

// How a field type is read from scene data and copied with a template. Specialise it for a new
// field type next to that type, with `Load` defined in its .cpp: only the readers see the JSON
// parser, so a component's header stays light.
template <class T, class Enable = void>
struct FieldTraits;

namespace detail {
std::string JsonKind(const nlohmann::json& value);
[[noreturn]] void WrongKind(FieldLoader& loader, const char* wanted, const nlohmann::json& value);
float ReadFloat(const nlohmann::json& value, FieldLoader& loader);
// A whole number within [min, max]; anything else fails naming `kind`.
int64_t ReadSigned(const nlohmann::json& value, FieldLoader& loader, int64_t min, int64_t max);
uint64_t ReadUnsigned(const nlohmann::json& value, FieldLoader& loader, uint64_t max);
// A reference's path; nullopt for null. Anything else fails naming `kind`.
std::optional<std::string> ReadPath(const nlohmann::json& value, FieldLoader& loader, const char* kind);
// The length of an array, and its items; anything but an array fails naming `kind`.
size_t ArrayLength(const nlohmann::json& value, FieldLoader& loader, const char* kind);
const nlohmann::json& ArrayItem(const nlohmann::json& array, size_t index);
}  // namespace detail

template <class T>
struct PlainCopy {
  static void Copy(const T& from, T& to, const CopyMap&) { to = from; }
};

template <>
struct FieldTraits<bool> : PlainCopy<bool> {
  static constexpr const char* kind = "bool";
  static void Load(bool& out, const nlohmann::json& v, FieldLoader& l);
};
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
  static constexpr const char* kind = "int";
  static void Load(T& out, const nlohmann::json& v, FieldLoader& l) {
    if constexpr (std::is_signed_v<T>)
      out = static_cast<T>(detail::ReadSigned(v, l, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    else
      out = static_cast<T>(detail::ReadUnsigned(v, l, std::numeric_limits<T>::max()));
  }
};
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
  static constexpr const char* kind = "number";
  static void Load(T& out, const nlohmann::json& v, FieldLoader& l) { out = static_cast<T>(detail::ReadFloat(v, l)); }
};
template <>
struct FieldTraits<std::string> : PlainCopy<std::string> {
  static constexpr const char* kind = "text";
  static void Load(std::string& out, const nlohmann::json& v, FieldLoader& l);
};
template <>
struct FieldTraits<Vec2> : PlainCopy<Vec2> {
  static constexpr const char* kind = "vector [x, y]";
  static void Load(Vec2& out, const nlohmann::json& v, FieldLoader& l);
};
template <>
struct FieldTraits<Vec3> : PlainCopy<Vec3> {
  static constexpr const char* kind = "vector [x, y, z]";
  static void Load(Vec3& out, const nlohmann::json& v, FieldLoader& l);
};
template <>
struct FieldTraits<Color> : PlainCopy<Color> {
  static constexpr const char* kind = "colour \"#rrggbb[aa]\" or [r, g, b, a]";
  static void Load(Color& out, const nlohmann::json& v, FieldLoader& l);
};

// A reference to an object: a path ("Header/Energy"), or null.
template <>
struct FieldTraits<Object*> {
  static constexpr const char* kind = "object path";
  static void Load(Object*& out, const nlohmann::json& v, FieldLoader& l) {
    out = nullptr;
    if (std::optional<std::string> path = detail::ReadPath(v, l, kind))
      l.Later([&out, path = std::move(*path), &l] { out = l.ResolveObject(path); });
  }
  static void Copy(Object* const& from, Object*& to, const CopyMap& map) {
    void* copied = map.Find(from);
    to = copied ? static_cast<Object*>(copied) : from;
  }
};

const TypeInfo* FindTypeInfo(const std::type_info& type);

// A reference to a component: "Path/To/Object" (its first component of the field's type) or
// "Path/To/Object:TypeName".
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* kind = "component path";
  static void Load(T*& out, const nlohmann::json& v, FieldLoader& l) {
    out = nullptr;
    std::optional<std::string> path = detail::ReadPath(v, l, kind);
    if (!path) return;
    l.Later([&out, path = std::move(*path), &l] {
      Component* c = l.ResolveComponent(path, FindTypeInfo(typeid(T)),
                                        [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
      out = dynamic_cast<T*>(c);
    });
  }
  static void Copy(T* const& from, T*& to, const CopyMap& map) {
    void* copied = map.Find(static_cast<const Component*>(from));
    to = copied ? dynamic_cast<T*>(static_cast<Component*>(copied)) : from;
  }
};

// A named asset; shared, never copied.
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> : PlainCopy<T*> {
  static constexpr const char* kind = "asset name";
  static void Load(T*& out, const nlohmann::json& v, FieldLoader& l) {
    const std::optional<std::string> name = detail::ReadPath(v, l, kind);
    out = name ? static_cast<T*>(l.ResolveAsset(*name, typeid(T))) : nullptr;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr const char* kind = "array";
  static void Load(std::vector<T>& out, const nlohmann::json& v, FieldLoader& l) {
    const size_t length = detail::ArrayLength(v, l, kind);
    out.clear();
    out.reserve(length);  // elements must not move: references resolve into them later
    for (size_t i = 0; i < length; ++i) FieldTraits<T>::Load(out.emplace_back(), detail::ArrayItem(v, i), l);
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyMap& map) {
    to.clear();
    to.reserve(from.size());
    for (const auto& item : from) FieldTraits<T>::Copy(item, to.emplace_back(), map);
  }
};

struct FieldInfo {
  std::string name;
  std::string kind;
  std::function<void(Component&, const nlohmann::json&, FieldLoader&)> load;
  std::function<void(const Component&, Component&, const CopyMap&)> copy;
};

// The fixed argument of a bound operation.
enum class ArgKind { None, Int, Float, Text, Bool, Object };
using OperationArg = std::variant<std::monostate, int, float, std::string, bool, Object*>;
std::string_view ArgKindName(ArgKind kind);

// Thrown by a type's check when the values a scene gave its fields cannot work (a negative mass,
// a shape with no size); the scene error names `field`.
class FieldValueError : public EngineError {
 public:
  FieldValueError(std::string fieldName, const std::string& message)
      : EngineError(message), field(std::move(fieldName)) {}
  std::string field;
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OperationArg&)> invoke;
};

// What the engine knows of a component type: its name, how to make one, its fields and its
// public operations. Fields and operations of the base type are found too.
class TypeInfo {
 public:
  std::string name;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  HookSet hooks = kEveryHook;  // the hooks the type overrides
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Run once a scene has set every field; each throws FieldValueError to reject the values.
  std::vector<std::function<void(const Component&)>> checks;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
  bool IsA(const TypeInfo& other) const;
  // Calls the operation, checking the argument's kind.
  void Invoke(Component& component, std::string_view operationName, const OperationArg& arg) const;
};

template <class T>
class Describer {
 public:
  explicit Describer(TypeInfo& info) : _info(info) {}

  template <class Owner, class M>
  Describer& Field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    _info.fields.push_back(FieldInfo{std::move(name), FieldTraits<M>::kind,
                                     [member](Component& c, const nlohmann::json& v, FieldLoader& l) {
                                       FieldTraits<M>::Load(static_cast<Owner&>(c).*member, v, l);
                                     },
                                     [member](const Component& from, Component& to, const CopyMap& map) {
                                       FieldTraits<M>::Copy(static_cast<const Owner&>(from).*member,
                                                            static_cast<Owner&>(to).*member, map);
                                     }});
    return *this;
  }

  template <class Owner>
  Describer& Operation(std::string name, void (Owner::*op)()) {
    return Add(std::move(name), ArgKind::None,
               [op](Component& c, const OperationArg&) { (static_cast<Owner&>(c).*op)(); });
  }
  template <class Owner>
  Describer& Operation(std::string name, void (Owner::*op)(int)) {
    return Add(std::move(name), ArgKind::Int,
               [op](Component& c, const OperationArg& a) { (static_cast<Owner&>(c).*op)(std::get<int>(a)); });
  }
  template <class Owner>
  Describer& Operation(std::string name, void (Owner::*op)(float)) {
    return Add(std::move(name), ArgKind::Float,
               [op](Component& c, const OperationArg& a) { (static_cast<Owner&>(c).*op)(std::get<float>(a)); });
  }
  template <class Owner>
  Describer& Operation(std::string name, void (Owner::*op)(bool)) {
    return Add(std::move(name), ArgKind::Bool,
               [op](Component& c, const OperationArg& a) { (static_cast<Owner&>(c).*op)(std::get<bool>(a)); });
  }
  template <class Owner>
  Describer& Operation(std::string name, void (Owner::*op)(std::string)) {
    return Add(std::move(name), ArgKind::Text,
               [op](Component& c, const OperationArg& a) { (static_cast<Owner&>(c).*op)(std::get<std::string>(a)); });
  }
  template <class Owner>
  Describer& Operation(std::string name, void (Owner::*op)(const std::string&)) {
    return Add(std::move(name), ArgKind::Text,
               [op](Component& c, const OperationArg& a) { (static_cast<Owner&>(c).*op)(std::get<std::string>(a)); });
  }
  template <class Owner>
  Describer& Operation(std::string name, void (Owner::*op)(Object*)) {
    return Add(std::move(name), ArgKind::Object,
               [op](Component& c, const OperationArg& a) { (static_cast<Owner&>(c).*op)(std::get<Object*>(a)); });
  }

  // Rejects scene values that each parse but cannot work, by throwing FieldValueError.
  Describer& Check(void (*check)(const T&)) {
    _info.checks.push_back([check](const Component& c) { check(static_cast<const T&>(c)); });
    return *this;
  }

 private:
  Describer& Add(std::string name, ArgKind kind, std::function<void(Component&, const OperationArg&)> f) {
    _info.operations.push_back(OperationInfo{std::move(name), kind, std::move(f)});
    return *this;
  }
  TypeInfo& _info;
};

// Every component type by name. Types are registered once at start-up (RegisterEngineTypes,
// RegisterGameTypes) and read-only after that.
class Registry {
 public:
  static Registry& Get();

  // `T::Describe(Describer<T>&)` is called when T has one; `base` names an already registered
  // type whose fields and operations T shares (a subclass that adds nothing).
  template <class T>
  TypeInfo& Register(std::string name, std::string_view base = {}) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->hooks = HooksOf<T>();
    if (!base.empty()) info->base = &Require(base);
    if constexpr (std::is_default_constructible_v<T>) info->create = [] { return std::make_unique<T>(); };
    // A subclass whose only Describe is its base's (taking Describer<Base>) gets the base's
    // fields and operations through `base` instead.
    if constexpr (requires(Describer<T> & d) { T::Describe(d); }) {
      Describer<T> d(*info);
      T::Describe(d);
    }
    return Add(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(const std::type_info& type) const;
  const TypeInfo& Require(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> _types;
  std::unordered_map<std::string, TypeInfo*> _byName;
  std::unordered_map<std::type_index, TypeInfo*> _byType;
};

}  // namespace engine
