/*
 * Keeps the descriptions of component types and reads JSON values into their fields. Registration
 * hands each finished TypeInfo to the Registry, which owns it and finds it by name or by C++ type;
 * fields and operations are then looked up along the chain of base types. The field readers share
 * the helpers in `detail`, which check a value's kind and range before converting it and report
 * trouble through the FieldLoader. CopyMap serves template copies and must be filled, sealed and
 * then searched, in that order.
 */
#include "engine/data/Registry.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Object.h"
#include "engine/data/HexColor.h"

namespace engine {

namespace {
// By address (std::less orders any two pointers).
bool Before(const std::pair<const void*, void*>& entry, const void* key) { return std::less<const void*>()(entry.first, key); }
}  // namespace

// Sorts with the same Before that Find searches with, so both agree on the order. An Add after
// this leaves the list unsorted until the next Seal.
void CopyMap::Seal() {
  std::sort(_pairs.begin(), _pairs.end(), [](const auto& a, const auto& b) { return Before(a, b.first); });
}

// The search stops at the first address not below `from`, which may belong to another entry, hence
// the second comparison. Addresses are compared as void pointers, so a component must be added
// through its Component pointer, the form FieldTraits looks up and casts back from.
void* CopyMap::Find(const void* from) const {
  const auto at = std::lower_bound(_pairs.begin(), _pairs.end(), from, Before);
  return at != _pairs.end() && at->first == from ? at->second : nullptr;
}

namespace detail {

std::string JsonKind(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a bool";
  // Asked before is_number, which is true for whole numbers too.
  if (value.is_number_integer()) return "a whole number";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_array()) return "an array";
  return "an object";
}

void WrongKind(FieldLoader& loader, const char* wanted, const nlohmann::json& value) {
  const std::string message = fmt::format("expected {}, found {} ({})", wanted, JsonKind(value), value.dump());
  loader.Fail(message);
  throw EngineError(message);  // Fail always throws; this keeps the promise for one that does not
}

float ReadFloat(const nlohmann::json& value, FieldLoader& loader) {
  if (!value.is_number()) WrongKind(loader, "number", value);
  return value.get<float>();
}

int64_t ReadSigned(const nlohmann::json& value, FieldLoader& loader, int64_t min, int64_t max) {
  // 3.0 is refused as well: the parser keeps a number with a fraction or an exponent as floating
  // point.
  if (!value.is_number_integer()) WrongKind(loader, "int", value);
  // Read as the JSON holds it: a cast to the field's type would wrap a number it cannot hold.
  const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(max)
                                               : value.get<int64_t>() >= min && value.get<int64_t>() <= max;
  // An unsigned value is compared with max alone, since min is below zero for the signed types
  // that come here. For an int8_t field 128 fails against 127, and -129 against -128.
  if (!fits) loader.Fail("expected int, found " + value.dump() + ", out of range for this field");
  return value.get<int64_t>();
}

uint64_t ReadUnsigned(const nlohmann::json& value, FieldLoader& loader, uint64_t max) {
  if (!value.is_number_integer()) WrongKind(loader, "int", value);
  // A negative number is ruled out before the cast: -1 would become the largest uint64_t and pass
  // for a field of that type.
  const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= max
                                               : std::in_range<uint64_t>(value.get<int64_t>()) &&
                                                     static_cast<uint64_t>(value.get<int64_t>()) <= max;
  if (!fits) loader.Fail("expected int, found " + value.dump() + ", out of range for this field");
  return value.get<uint64_t>();
}

// Only null means "no reference"; an empty text is handed back as a path.
std::optional<std::string> ReadPath(const nlohmann::json& value, FieldLoader& loader, const char* kind) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) WrongKind(loader, kind, value);
  return value.get<std::string>();
}

size_t ArrayLength(const nlohmann::json& value, FieldLoader& loader, const char* kind) {
  if (!value.is_array()) WrongKind(loader, kind, value);
  return value.size();
}

// The index must be below ArrayLength, as this access checks nothing. The templates in the header
// go through here because they see only a forward declaration of the JSON type.
const nlohmann::json& ArrayItem(const nlohmann::json& array, size_t index) { return array[index]; }

namespace {
// Returns between min and max numbers, so callers may index the first min of them freely and must
// test the size for the rest.
std::vector<float> Numbers(const nlohmann::json& v, size_t min, size_t max, const char* kind, FieldLoader& l) {
  if (!v.is_array() || v.size() < min || v.size() > max) WrongKind(l, kind, v);
  std::vector<float> out;
  for (const auto& item : v) out.push_back(ReadFloat(item, l));
  return out;
}
}  // namespace

}  // namespace detail

void FieldTraits<bool>::Load(bool& out, const nlohmann::json& v, FieldLoader& l) {
  if (!v.is_boolean()) detail::WrongKind(l, kind, v);
  out = v.get<bool>();
}

void FieldTraits<std::string>::Load(std::string& out, const nlohmann::json& v, FieldLoader& l) {
  if (!v.is_string()) detail::WrongKind(l, kind, v);
  out = v.get<std::string>();
}

void FieldTraits<Vec2>::Load(Vec2& out, const nlohmann::json& v, FieldLoader& l) {
  auto n = detail::Numbers(v, 2, 2, kind, l);
  out = {n[0], n[1]};
}

void FieldTraits<Vec3>::Load(Vec3& out, const nlohmann::json& v, FieldLoader& l) {
  auto n = detail::Numbers(v, 2, 3, kind, l);
  // Two numbers are enough: [4, 7] gives (4, 7, 0).
  out = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

// A text must be a hex colour. An array is taken as written, without limiting its range, and three
// numbers get alpha 1.
void FieldTraits<Color>::Load(Color& out, const nlohmann::json& v, FieldLoader& l) {
  if (v.is_string()) {
    const std::optional<Color> color = ParseHexColor(v.get_ref<const std::string&>());
    if (!color) detail::WrongKind(l, kind, v);
    out = *color;
    return;
  }
  auto n = detail::Numbers(v, 3, 4, kind, l);
  out = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

std::string_view ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "none";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::Text:
      return "text";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Object:
      return "object";
  }
  return "?";
}

// Starts at the type itself and goes up through its bases, so a type's own field hides a base's
// field of the same name. The pointer leads into the `fields` vector and holds only while no field
// is added.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& op : t->operations)
      if (op.name == operationName) return &op;
  return nullptr;
}

// Compares addresses, so `other` must be the registered TypeInfo and not a copy; a type also
// counts as itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

void TypeInfo::Invoke(Component& component, std::string_view operationName, const OperationArg& arg) const {
  const OperationInfo* op = FindOperation(operationName);
  if (!op) throw EngineError(fmt::format("{} has no operation {}", name, operationName));
  // Works because OperationArg lists its alternatives in the order of ArgKind: an int has index 1,
  // which is ArgKind::Int. A new kind must take the same place in both.
  const ArgKind given = static_cast<ArgKind>(arg.index());
  if (given != op->arg)
    throw EngineError(fmt::format("{}.{} takes {} as argument, not {}", name, operationName, ArgKindName(op->arg),
                                  ArgKindName(given)));
  op->invoke(component, arg);
}

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

TypeInfo& Registry::Add(std::unique_ptr<TypeInfo> info) {
  // Checked before anything is stored, so a refused type leaves the registry as it was.
  if (_byName.contains(info->name)) throw EngineError("component type registered twice: " + info->name);
  TypeInfo& ref = *info;
  _byName[ref.name] = &ref;
  _byType[ref.type] = &ref;
  // The maps and the `base` pointers refer to the TypeInfo itself, which stays in place when this
  // vector grows because only its owning pointer moves.
  _types.push_back(std::move(info));
  return ref;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  auto it = _byName.find(std::string(name));
  return it == _byName.end() ? nullptr : it->second;
}

// Matches the exact C++ type; a subclass that is not registered does not find its base.
const TypeInfo* Registry::Find(const std::type_info& type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

// Register looks up `base` through this, so a base type has to be registered before the types that
// name it.
const TypeInfo& Registry::Require(std::string_view name) const {
  if (const TypeInfo* info = Find(name)) return *info;
  throw EngineError(fmt::format("unknown component type \"{}\"", name));
}

std::vector<std::string> Registry::Names() const {
  std::vector<std::string> names;
  for (const auto& t : _types) names.push_back(t->name);
  std::sort(names.begin(), names.end());
  return names;
}

const TypeInfo* FindTypeInfo(const std::type_info& type) { return Registry::Get().Find(type); }

}  // namespace engine
