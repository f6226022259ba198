/*
 * Shows one stored setting as a row of buttons and stores the player's choice. A button's index
 * stands for its value throughout: Show compares it with Stored and casts it to a ToKMB::Notation,
 * so the order of `options` must match both the stored constants and that enum.
 */
#include "screens/DisplayChoices.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneControls.h"
#include "screens/DisplaySettings.h"
#include "state/Keys.h"
#include "state/ToKMB.h"

namespace {
constexpr const char* kSample = "12345678";  // 12.35M, 1.23e7, 12.3e6
}  // namespace

void DisplayChoices::OnBecomeLive() {
  // An unknown setting is only logged; the row then acts as the text size, since notation() is the
  // one test made later.
  if (!notation() && setting != "textSize")
    world().log().Write("DisplayChoices: unknown setting \"" + setting + "\" (the settings: notation, textSize)");
  Show();
}

int DisplayChoices::Stored() const {
  const auto& prefs = world().prefs();
  if (notation()) return static_cast<int>(display::StoredNotation(prefs));
  // Going through the scale turns an out-of-range stored value into the normal size, so its button
  // is still lit.
  return display::StoredTextScale(prefs) > 1 ? keys::largeTextSize : keys::normalTextSize;
}

void DisplayChoices::Show() {
  const int chosen = Stored();
  for (size_t i = 0; i < options.size(); ++i) {
    const bool on = static_cast<int>(i) == chosen;
    if (options[i]) options[i]->color = on ? chosenColor : otherColor;
    if (i < marks.size() && marks[i]) marks[i]->SetActive(on);
    if (i < samples.size())
      controls::SetText(samples[i], ToKMB::GetNumber(kSample, static_cast<ToKMB::Notation>(i)));
  }
}

void DisplayChoices::Choose(int value) {
  auto& prefs = world().prefs();
  if (notation()) {
    keys::numberNotation.Set(prefs, value);
    // Applied before the load, so that the new scene writes its amounts in the new notation. Show
    // isn't needed here, as OnBecomeLive calls it in the loaded scene.
    display::Apply(prefs);
    world().LoadScene(world().sceneIndex());
    return;
  }
  keys::textSize.Set(prefs, value);
  display::Apply(prefs);
  Show();
}

void DisplayChoices::Describe(engine::Describer<DisplayChoices>& d) {
  d.Field("setting", &DisplayChoices::setting)
      .Field("options", &DisplayChoices::options)
      .Field("marks", &DisplayChoices::marks)
      .Field("samples", &DisplayChoices::samples)
      .Field("chosenColor", &DisplayChoices::chosenColor)
      .Field("otherColor", &DisplayChoices::otherColor)
      .Operation("Choose", &DisplayChoices::Choose);
}
