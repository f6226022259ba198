/*
 * Sets one component field from a JSON value through the same FieldInfo loaders that scenes use.
 * The FieldLoader here has no scene behind it, so plain values and null references load, while a
 * named object, component or asset ends in an EngineError that starts with the component and
 * field.
 */
#include "engine/data/FieldValue.h"

#include <fmt/format.h>

#include "engine/core/Error.h"
#include "engine/data/Registry.h"

namespace engine {

namespace {

// Plain values only: a reference or an asset needs a scene to be found in.
class PlainValueLoader final : public FieldLoader {
 public:
  explicit PlainValueLoader(std::string where) : _where(std::move(where)) {}
  // There is no tree to wait for, so the step runs at once, while the loader and field it refers
  // to still exist.
  void Later(std::function<void()> resolve) override { resolve(); }
  Object* ResolveObject(const std::string&) override { Fail("takes an object, which only a scene can give"); }
  Component* ResolveComponent(const std::string&, const TypeInfo*, const std::function<bool(Component*)>&) override {
    Fail("takes a component, which only a scene can give");
  }
  Asset* ResolveAsset(const std::string&, const std::type_info&) override {
    Fail("takes an asset, which only a scene can give");
  }
  [[noreturn]] void Fail(const std::string& message) override { throw EngineError(_where + ": " + message); }

 private:
  std::string _where;
};

}  // namespace

void SetFieldValue(Component& component, std::string_view field, const nlohmann::json& value) {
  const TypeInfo* type = component.typeInfo();
  // Falls back to the registry entry for the component's dynamic type.
  if (!type) type = FindTypeInfo(typeid(component));
  const FieldInfo* info = type ? type->FindField(field) : nullptr;
  if (!info) throw EngineError(fmt::format("{} has no field \"{}\"", component.DebugName(), field));
  PlainValueLoader loader(fmt::format("{}.{}", component.DebugName(), field));
  info->load(component, value, loader);
}

}  // namespace engine
