/*
 * Ties a dropdown to the stored language choice. On becoming live the component finds its
 * dropdown, shows the stored position and then listens; a choice goes to OnChosen, which stores
 * the position and its code before scene 0 is loaded, so the new scene finds both in place.
 * RichLangDropDown changes only how the dropdown is found.
 */
#include "localisation/LangDropDown.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Dropdown.h"
#include "state/Keys.h"

void LangDropDown::OnBecomeLive() {
  drp = &FindDropdown();
  // Showing the stored choice is no change of language: listen only afterwards.
  drp->SetValueWithoutNotify(keys::languageIndex.Get(world().prefs(), 0));
  drp->listeners.Add(this, [this](int position) { OnChosen(position); });
}

void LangDropDown::OnDestroy() {
  // drp stays null when FindDropdown threw, and then no listener was added.
  if (drp) drp->listeners.Remove(this);
}

engine::Dropdown& LangDropDown::FindDropdown() {
  auto* dropdown = object().GetComponent<engine::Dropdown>();
  if (!dropdown) throw std::runtime_error(fmt::format("{} needs a Dropdown on its object", DebugName()));
  return *dropdown;
}

engine::Dropdown& RichLangDropDown::FindDropdown() {
  engine::Dropdown& dropdown = LangDropDown::FindDropdown();
  if (!dropdown.richText)
    throw std::runtime_error(fmt::format("{} needs a Dropdown with richText on its object", DebugName()));
  return dropdown;
}

void LangDropDown::OnChosen(int position) {
  // Checked before anything is stored: with two codes in myLangs, position 2 throws and the stored
  // position and code stay as they were.
  if (position < 0 || static_cast<size_t>(position) >= myLangs.size())
    throw std::runtime_error(fmt::format("{}: position {} has no language code in myLangs", DebugName(), position));
  index = position;
  auto& prefs = world().prefs();
  keys::languageIndex.Set(prefs, index);
  const std::string& code = myLangs[static_cast<size_t>(index)];
  keys::language.Set(prefs, code);
  world().log().Write("language changed to " + code);
  ApplyLanguageChanges();
}

void LangDropDown::ApplyLanguageChanges() { world().LoadScene(0); }

void LangDropDown::Describe(engine::Describer<LangDropDown>& d) {
  d.Field("myLangs", &LangDropDown::myLangs)
      .Field("index", &LangDropDown::index)
      .Operation("ApplyLanguageChanges", &LangDropDown::ApplyLanguageChanges);
}
