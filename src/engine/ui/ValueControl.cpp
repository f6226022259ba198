/*
 * Fits, stores and shows a control's new value, then passes it to the scene's bindings and after
 * them to the listeners in code.
 */
#include "engine/ui/ValueControl.h"

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

namespace {

bool TakesValue(const EventBinding& binding, ArgKind kind) {
  if (!binding.target || binding.target->isDestroyed()) return false;
  const TypeInfo* type = Registry::Get().Find(binding.component);
  const OperationInfo* op = type ? type->FindOperation(binding.operation) : nullptr;
  return op && op->arg == kind;
}

void InvokeWithValue(const EventList& list, World& world, const OperationArg& value) {
  const auto kind = static_cast<ArgKind>(value.index());  // the variant follows ArgKind's order
  for (const auto& binding : list) {
    if (kind != ArgKind::None && TakesValue(binding, kind)) {
      // A copy, so the binding in the scene keeps its written argument.
      EventBinding withValue = binding;
      withValue.arg = value;
      withValue.Invoke(world);
    } else {
      binding.Invoke(world);
    }
  }
}

}  // namespace

template <class T>
void ValueControl<T>::SetValue(T v) {
  v = Fit(v);
  // Compared after fitting: a slider at its maximum of 1 that is asked for 1.4 gets 1 again and
  // notifies nobody.
  if (v == value) return;
  SetValueWithoutNotify(v);
  InvokeWithValue(onValueChanged, world(), value);
  listeners.RaiseGuarded([this](const std::function<void()>& call) { world().Guard(this, "onValueChanged", call); },
                         value);
}

template <class T>
void ValueControl<T>::SetValueWithoutNotify(T v) {
  value = Fit(v);
  ShowValue();
}

// The header declares these two extern, so they must be instantiated here; another T needs a line
// in both files.
template class ValueControl<int>;
template class ValueControl<float>;

}  // namespace engine
