#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// Shows and hides objects for the controls bound to it.
class ShowHide : public engine::Component {
 public:
  std::vector<engine::Object*> listShow, listHide;

  void Show(engine::Object* object);
  void Hide(engine::Object* object);
  void ShowList();
  void HideList();
  static void Describe(engine::Describer<ShowHide>& d);
};
