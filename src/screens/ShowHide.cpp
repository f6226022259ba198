/*
 * Lets bound controls switch objects through controls::Show: Show and Hide take the object from
 * the call, while ShowList and HideList walk the component's own lists.
 */
#include "screens/ShowHide.h"

#include "engine/ui/SceneControls.h"

void ShowHide::Show(engine::Object* object) { controls::Show(object, true); }
void ShowHide::Hide(engine::Object* object) { controls::Show(object, false); }

void ShowHide::ShowList() {
  for (engine::Object* object : listShow) controls::Show(object, true);
}

// Walks listHide, not listShow, so it undoes ShowList only for objects held in both.
void ShowHide::HideList() {
  for (engine::Object* object : listHide) controls::Show(object, false);
}

void ShowHide::Describe(engine::Describer<ShowHide>& d) {
  d.Field("listShow", &ShowHide::listShow)
      .Field("listHide", &ShowHide::listHide)
      .Operation("Show", &ShowHide::Show)
      .Operation("Hide", &ShowHide::Hide)
      .Operation("ShowList", &ShowHide::ShowList)
      .Operation("HideList", &ShowHide::HideList);
}
