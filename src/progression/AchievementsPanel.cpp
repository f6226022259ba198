/*
 * Scrolls a list by moving the rows themselves and switching off those that do not fit. _scroll is
 * the state behind it: drags and ScrollBy change it between 0 and MaxScroll, and Layout turns it
 * into row positions. Meanwhile a task refreshes the rows and the summary each second.
 */
#include "progression/AchievementsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "progression/Achievement.h"
#include "progression/CountOf.h"

namespace {
// A row on the window's edge to within this counts as inside (float positions).
constexpr float kEdge = 0.5f;
}  // namespace

void AchievementsPanel::OnShow() {
  _scroll = 0;
  _dragging = false;
  StopTasks();
  StartTask("Follow", Follow());
}

void AchievementsPanel::OnHide() {
  StopTasks();
  _dragging = false;
}

engine::Task AchievementsPanel::Follow() {
  for (;;) {
    Refresh();
    co_await engine::Wait(1);
  }
}

void AchievementsPanel::Refresh() {
  if (!table) return;
  const auto& prefs = world().prefs();
  int64_t reached = 0, all = 0;
  for (const auto& row : table->children()) {
    auto* achievement = row->GetComponent<Achievement>();
    if (!achievement) continue;
    achievement->Refresh();
    ++all;
    if (achievement->Reached(prefs)) ++reached;
  }
  controls::SetText(summary, CountOf(reached, all));
  Layout();
}

void AchievementsPanel::BeginDrag() {
  _dragging = true;
  _lastY = world().input().pointerPosition().y;
}

// One release can arrive here twice, from the pointer event and from OnFrame; the second call
// finds _dragging false and does nothing. With rows of 180, a scroll of 250 settles at 180 and one
// of 280 at 360, if MaxScroll allows.
void AchievementsPanel::EndDrag() {
  if (!_dragging) return;
  _dragging = false;
  // Comes to rest on a whole row, so that the window is full of rows again.
  _scroll = std::clamp(std::round(_scroll / rowHeight) * rowHeight, 0.0f, MaxScroll());
  Layout();
}

void AchievementsPanel::OnFrame() {
  if (!_dragging) return;
  const auto& input = world().input();
  const float y = input.pointerPosition().y;
  if (y != _lastY) ScrollBy(y - _lastY);
  _lastY = y;
  if (!input.pointerHeld()) EndDrag();
}

void AchievementsPanel::ScrollBy(float distance) {
  // std::clamp lets a NaN through, and _scroll would then stay NaN through later moves.
  if (!std::isfinite(distance)) return;
  _scroll = std::clamp(_scroll + distance, 0.0f, MaxScroll());
  Layout();
}

// Ten rows of 180 in a window 900 high give 900; a list shorter than its window gives 0.
float AchievementsPanel::MaxScroll() const {
  if (!table || rowHeight <= 0) return 0;
  const float rows = static_cast<float>(table->children().size());
  return std::max(0.0f, rows * rowHeight - table->size.y);
}

// y is a row's centre, measured upwards from the middle of the window. At height 900, rows of 180
// and no scroll, the centres run 360, 180, 0, -180, -360, and the sixth row, at -540, is hidden.
void AchievementsPanel::Layout() {
  if (!table) return;
  const float top = table->size.y / 2;
  float y = top - rowHeight / 2 + _scroll;
  for (const auto& row : table->children()) {
    row->position.x = 0;
    row->position.y = y;
    const bool inside = y + rowHeight / 2 <= top + kEdge && y - rowHeight / 2 >= -top - kEdge;
    if (row->activeSelf() != inside) row->SetActive(inside);
    y -= rowHeight;
  }
}

void AchievementsPanel::Describe(engine::Describer<AchievementsPanel>& d) {
  d.Field("table", &AchievementsPanel::table)
      .Field("summary", &AchievementsPanel::summary)
      .Field("rowHeight", &AchievementsPanel::rowHeight)
      .Operation("Refresh", &AchievementsPanel::Refresh)
      .Operation("BeginDrag", &AchievementsPanel::BeginDrag)
      .Operation("EndDrag", &AchievementsPanel::EndDrag)
      .Operation("ScrollBy", &AchievementsPanel::ScrollBy)
      .Check([](const AchievementsPanel& p) {
        // Written as a negation so that NaN is refused too; EndDrag divides by this value.
        if (!(p.rowHeight > 0)) throw engine::FieldValueError("rowHeight", "must be above zero");
      });
}
