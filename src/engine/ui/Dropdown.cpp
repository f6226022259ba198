/*
 * Holds a dropdown's open state and works out where its list stands. Show picks the side once
 * through RoomAboveOnly, and ItemOffset and ListOffset then follow that choice. Changes to the
 * options made here are passed on to the caption text through RefreshShownValue.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

int Dropdown::Fit(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

// Writes `value` directly, then blanks the caption, as no option is left to show.
void Dropdown::ClearOptions() {
  options.clear();
  value = 0;
  RefreshShownValue();
}

// `value` is a public field, so it may lie outside the options; that reads as no selection.
std::string_view Dropdown::caption() const {
  if (value < 0 || value >= static_cast<int>(options.size())) return {};
  return options[static_cast<size_t>(value)];
}

void Dropdown::RefreshShownValue() {
  if (captionText) captionText->text = caption();
}

// The side is settled here and kept while the list is open, even if the object moves.
void Dropdown::Show() {
  if (!interactable || options.empty()) return;
  _open = true;
  _upward = RoomAboveOnly();
}

bool Dropdown::RoomAboveOnly() const {
  const View view = ShownView(world().root());
  const bool screen = SpaceOf(object()).screenSpace;
  const Placement at = PlacementOf(object());
  const float scale = std::abs(at.scale.y) * view.Scale(screen);
  // Canvas y grows upward from the bottom edge, so the room below is the box's lower edge itself.
  const float centre = view.ToCanvas(at.position, screen).y;
  const float half = object().size.y / 2 * scale;
  const float below = centre - half, above = kCanvasHeight - (centre + half);
  const float needed = ItemHeight() * static_cast<float>(options.size()) * scale;
  // With 300 needed, 200 below and 500 above it opens upward; with only 150 above it stays
  // downward.
  return needed > below && above > below;
}

void Dropdown::Hide() { _open = false; }

float Dropdown::ItemHeight() const { return itemHeight > 0 ? itemHeight : object().size.y; }

// Option 0 is at the top either way. For a box 60 high and three options of 40, the centres run
// -50, -90, -130 downward, or 130, 90, 50 upward.
Vec2 Dropdown::ItemOffset(int index) const {
  const float h = ItemHeight(), i = static_cast<float>(index);
  if (_upward) return {0, object().size.y / 2 + h * (static_cast<float>(options.size()) - i - 0.5f)};
  return {0, -object().size.y / 2 - h * (i + 0.5f)};
}

Vec2 Dropdown::ListOffset() const {
  const float half = ItemHeight() * static_cast<float>(options.size()) / 2;
  return {0, _upward ? object().size.y / 2 + half : -object().size.y / 2 - half};
}

void Dropdown::OnBecomeLive() { RefreshShownValue(); }

void Dropdown::OnHide() { _open = false; }

void Dropdown::Describe(Describer<Dropdown>& d) {
  d.Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value)
      .Field("interactable", &Dropdown::interactable)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Field("captionText", &Dropdown::captionText)
      .Field("richText", &Dropdown::richText)
      .Field("font", &Dropdown::font)
      .Field("fontSize", &Dropdown::fontSize)
      .Field("itemHeight", &Dropdown::itemHeight)
      .Field("backgroundColor", &Dropdown::backgroundColor)
      .Field("textColor", &Dropdown::textColor)
      .Field("listColor", &Dropdown::listColor)
      .Field("selectedColor", &Dropdown::selectedColor)
      .Operation("SetValue", &Dropdown::SetValue)
      .Operation("Show", &Dropdown::Show)
      .Operation("Hide", &Dropdown::Hide);
}

}  // namespace engine
