#pragma once
#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/data/Binding.h"

namespace engine {

// A control holding a value the player changes: a dropdown's index, a slider's number. A new
// value goes to the scene's bindings (`onValueChanged`; an operation that takes a T gets the
// value in place of the argument written in the scene), then to the code that listens (a
// chooser component on the same object); a listener that throws is logged and the others
// still hear.
template <class T>
class ValueControl : public Component {
 public:
  T value{};
  EventList onValueChanged;
  Listeners<T> listeners;

  // Fits `v` to the control; a change calls `onValueChanged` and the listeners.
  void SetValue(T v);
  void SetValueWithoutNotify(T v);

 protected:
  virtual T Fit(T v) const = 0;
  // Brings what the control shows up to date with `value`.
  virtual void ShowValue() = 0;
};

extern template class ValueControl<int>;
extern template class ValueControl<float>;

}  // namespace engine
