/*
 * Draws a fading trail of circles behind a moving object. Each late frame records a timed mark,
 * drops the outdated ones and places dots along the path from the newest mark back. The dots are
 * children kept for reuse: Dot adds them on demand, and those not needed in a frame are hidden.
 */
#include "screens/TrailLine.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace {
// Limits the children made; a longer trail loses its oldest end.
constexpr size_t kMaxDots = 96;
}

void TrailLine::OnLateFrame() {
  const double now = world().time().time;
  const engine::Vec3 here3 = object().WorldPosition();
  const engine::Vec2 here{here3.x, here3.y};
  _marks.push_back({here, now});
  while (_marks.size() > 1 && now - _marks.front().when > time) _marks.pop_front();

  // Walk the path from the newest mark back, dropping a dot every `spacing` units.
  size_t used = 0;
  float next = 0;  // from the start of a stretch to its first dot
  // With a step of zero, all the dots would pile up on one spot.
  const float step = std::max(spacing, 1.0f);
  for (size_t i = _marks.size(); i-- > 1 && used < kMaxDots;) {
    const Mark& a = _marks[i];
    const Mark& b = _marks[i - 1];
    const engine::Vec2 along = b.at - a.at;
    const float length = along.Length();
    float d = next;
    for (; d <= length && used < kMaxDots; d += step) {
      // Two marks at the same place have length 0, which must not be divided by.
      const float share = length > 0 ? d / length : 0;
      const engine::Vec2 at = a.at + along * share;
      const double when = a.when + (b.when - a.when) * share;
      const float life = time > 0 ? std::clamp(1.0f - static_cast<float>(now - when) / time, 0.0f, 1.0f) : 0;
      engine::Object& dot = Dot(used++);
      // The dots move with their parent, so its position is taken off to leave them on the path.
      dot.position = {at.x - here.x, at.y - here.y, 0};
      // Width 20 at half life gives 20 * 0.675 = 13.5.
      const float size = width * (0.35f + 0.65f * life);
      dot.size = {size, size};
      auto* image = dot.GetComponent<engine::Image>();
      image->color = {color.r, color.g, color.b, color.a * life};
      dot.SetActive(true);
    }
    // Keeps the spacing even across marks: a step of 10 on a stretch of 25 ends with d = 30, so
    // the next dot comes 5 into the following stretch.
    next = d - length;
  }
  for (size_t i = used; i < _dots.size(); ++i) _dots[i]->SetActive(false);
}

engine::Object& TrailLine::Dot(size_t index) {
  while (_dots.size() <= index) {
    engine::Object& dot = object().AddChild("Dot" + std::to_string(_dots.size()));
    auto& image = dot.AddComponent<engine::Image>();
    image.shape = "circle";
    image.raycastTarget = false;
    _dots.push_back(&dot);
  }
  return *_dots[index];
}

void TrailLine::Describe(engine::Describer<TrailLine>& d) {
  d.Field("time", &TrailLine::time)
      .Field("width", &TrailLine::width)
      .Field("spacing", &TrailLine::spacing)
      .Field("color", &TrailLine::color);
}
