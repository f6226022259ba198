#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/platform/PlatformTransfer.h"
#include "engine/prefs/SaveCode.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// Settings → Save: the save goes out as a save code (on the clipboard and in a file) and comes
// in from a pasted code or an opened file. A code that does not read is refused with a message
// and changes nothing; a good one asks first, showing its level, energy and date, and only a yes
// replaces the save, after a backup of it is kept. What comes in while the panel is closed (a
// file dropped on the window) opens it.
class SaveTransferPanel : public engine::Component {
 public:
  engine::Object* panel = nullptr;
  // One shown text each for every outcome, found by name: "Copied", "Saved", "NotACode", ...
  engine::Object* messages = nullptr;
  engine::Text* place = nullptr;  // where the exported file went: the message "Place"
  engine::Object* question = nullptr;
  engine::Text* level = nullptr;
  engine::Text* energy = nullptr;
  engine::Text* date = nullptr;

  void Open();
  void Export();
  void Paste();
  void OpenFile();
  void Confirm();
  void Cancel();

  void OnFrame() override;
  static void Describe(engine::Describer<SaveTransferPanel>& d);

 private:
  void Consider(const engine::PlatformTransfer::Incoming& incoming);
  void Ask(engine::SaveCode code);
  // Shows these messages and hides the rest.
  void Tell(std::initializer_list<const char*> names);

  std::optional<engine::SaveCode> _asked;
  bool _loading = false;  // a yes was given: the next frame is a new world, unless it failed
};
