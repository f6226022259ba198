#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/task/Task.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The achievements screen: the table's rows (the Achievement children of `table`) as a list
// that scrolls under the finger. `table` is the list's window: its rect shows as many whole rows
// of `rowHeight` as fit, from the top, and a row that is not wholly inside it is hidden. A press
// on the window (its PointerEvents call BeginDrag and EndDrag) drags the list, as far as its
// first and last rows; let go, it comes to rest on the nearest whole row. Every row and the count reached are refreshed
// once a second while shown.
class AchievementsPanel : public engine::Component {
 public:
  engine::Object* table = nullptr;
  engine::Text* summary = nullptr;  // "12/30"
  float rowHeight = 180;

  void Refresh();
  void BeginDrag();
  void EndDrag();
  // Moves the list up by `distance` canvas units (down when negative), within its ends.
  void ScrollBy(float distance);
  float scroll() const { return _scroll; }

  void OnShow() override;
  void OnHide() override;
  void OnFrame() override;
  static void Describe(engine::Describer<AchievementsPanel>& d);

 private:
  engine::Task Follow();
  void Layout();
  float MaxScroll() const;

  float _scroll = 0;  // how far the list is moved up from its first row at the top
  bool _dragging = false;
  float _lastY = 0;
};
