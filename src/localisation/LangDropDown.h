#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Dropdown;
}

// The language chooser on the dropdown of its object: choosing another position stores it and
// its language code, then loads scene 0 again so that every text is looked up anew.
class LangDropDown : public engine::Component {
 public:
  std::vector<std::string> myLangs;  // language codes by dropdown position
  engine::Dropdown* drp = nullptr;   // found on the object when it becomes live
  int32_t index = 0;

  void ApplyLanguageChanges();

  void OnBecomeLive() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<LangDropDown>& d);

 protected:
  // Throws when the object has no dropdown of the right kind.
  virtual engine::Dropdown& FindDropdown();

 private:
  void OnChosen(int position);
};

// The same chooser on a dropdown whose options are rich text.
class RichLangDropDown : public LangDropDown {
 protected:
  engine::Dropdown& FindDropdown() override;
};
