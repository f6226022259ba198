/*
 * Reads event bindings from scene data, copies them with a template and calls them. Loading checks
 * the component and operation names against the Registry at once, but leaves object paths to the
 * loader's Later, when the tree is built. A call finds the component on its target anew and passes
 * the stored argument to TypeInfo::Invoke.
 */
#include "engine/data/Binding.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

void EventBinding::Invoke(World& world) const {
  if (!target || target->isDestroyed()) {
    world.log().Write(fmt::format("event {}.{}: its target is gone", component, operation));
    return;
  }
  Component* c = target->GetComponentByType(component);
  if (!c || !c->typeInfo()) {
    world.log().Write(fmt::format("event {}.{}: {} has no {}", component, operation, target->Path(), component));
    return;
  }
  // TypeInfo::Invoke throws for an unknown operation or an argument of another kind, so it is
  // called inside Guard.
  world.Guard(c, operation, [&] { c->typeInfo()->Invoke(*c, operation, arg); });
}

void InvokeAll(const EventList& list, World& world) {
  for (const auto& binding : list) binding.Invoke(world);
}

// The deferred steps keep a reference to `out`, so the binding must stay at its address until they
// have run; the vector loader reserves its length for this.
void FieldTraits<EventBinding>::Load(EventBinding& out, const nlohmann::json& v, FieldLoader& l) {
  if (!v.is_object() || !v.contains("target") || !v.contains("component") || !v.contains("operation"))
    detail::WrongKind(l, kind, v);
  FieldTraits<Object*>::Load(out.target, v.at("target"), l);
  FieldTraits<std::string>::Load(out.component, v.at("component"), l);
  FieldTraits<std::string>::Load(out.operation, v.at("operation"), l);
  const TypeInfo* type = Registry::Get().Find(out.component);
  if (!type) l.Fail(fmt::format("unknown component type \"{}\" in event binding", out.component));
  const OperationInfo* op = type->FindOperation(out.operation);
  if (!op) l.Fail(fmt::format("{} has no operation \"{}\"", out.component, out.operation));
  // Runs after the target is resolved: a target without the component would be a dead control.
  if (v.at("target").is_string())
    l.Later([&out, &l, path = v.at("target").get<std::string>()] {
      if (out.target && !out.target->GetComponentByType(out.component))
        l.Fail(fmt::format("the binding's target \"{}\" has no {}", path, out.component));
    });
  // A missing "arg" and a written null look the same from here on.
  const nlohmann::json arg = v.value("arg", nlohmann::json());
  // Each case stores the variant alternative that matches op->arg, since TypeInfo::Invoke compares
  // the two and converts nothing.
  switch (op->arg) {
    case ArgKind::None:
      if (!arg.is_null()) l.Fail(fmt::format("{}.{} takes no argument", out.component, out.operation));
      out.arg = std::monostate{};
      break;
    // A slider's or dropdown's binding gets the control's value in place of its argument, so
    // a number argument may be left out (it is then 0).
    case ArgKind::Int: {
      int value = 0;
      if (!arg.is_null()) FieldTraits<int>::Load(value, arg, l);
      out.arg = value;
      break;
    }
    case ArgKind::Float: {
      float value = 0;
      if (!arg.is_null()) FieldTraits<float>::Load(value, arg, l);
      out.arg = value;
      break;
    }
    case ArgKind::Text: {
      // Unlike a number, a text or a bool must be given: null fails here as the wrong kind.
      std::string value;
      FieldTraits<std::string>::Load(value, arg, l);
      out.arg = value;
      break;
    }
    case ArgKind::Bool: {
      bool value = false;
      FieldTraits<bool>::Load(value, arg, l);
      out.arg = value;
      break;
    }
    case ArgKind::Object: {
      // A typed null rather than monostate, so that the argument counts as an object even when
      // none is named.
      out.arg = static_cast<Object*>(nullptr);
      if (!arg.is_null()) {
        if (!arg.is_string()) detail::WrongKind(l, "object path", arg);
        l.Later([&out, path = arg.get<std::string>(), &l] { out.arg = l.ResolveObject(path); });
      }
      break;
    }
  }
}

void FieldTraits<EventBinding>::Copy(const EventBinding& from, EventBinding& to, const CopyMap& map) {
  to = from;
  FieldTraits<Object*>::Copy(from.target, to.target, map);
  // The plain assignment above also copied an object argument, which still points into the
  // template; it is aimed at the copy here, or kept when the object lies outside the template.
  if (auto* object = std::get_if<Object*>(&from.arg)) {
    Object* copied = nullptr;
    FieldTraits<Object*>::Copy(*object, copied, map);
    to.arg = copied;
  }
}

}  // namespace engine
