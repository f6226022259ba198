/*
 * Moves the player's save out and in. Export writes all preferences as one code and hands it to
 * the platform's clipboard and file. Paste and OpenFile only ask; what comes back is picked up by
 * OnFrame and passed to Consider. If it reads, Ask holds it in _asked until Confirm imports it or
 * Cancel drops it, and the outcomes are reported through Tell.
 */
#include "screens/SaveTransferPanel.h"

#include <time.h>

#include <array>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/SaveKeeper.h"
#include "engine/prefs/TransferFile.h"
#include "engine/time/Clock.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"
#include "state/ParseError.h"
#include "state/ToKMB.h"

namespace {

// The exported file's name, in the save's folder on the desktop, the download's in a browser.
constexpr const char* kFileName = "energy-idle-save.txt";

// Each name is looked up as a child of `messages`. Tell walks this list, so a name left out of it
// would be neither shown nor hidden.
constexpr std::array kMessages{"Copied",     "NotCopied", "Saved",  "Downloaded", "FileFailed",
                               "DropHint",   "NotACode",  "Newer",  "Damaged",    "Empty",
                               "Unreadable", "Loading",   "Failed", "Kept",       "Place"};

const char* MessageFor(engine::SaveCodeError::Fault fault) {
  using Fault = engine::SaveCodeError::Fault;
  switch (fault) {
    case Fault::newer:
      return "Newer";
    case Fault::damaged:
      return "Damaged";
    case Fault::empty:
      return "Empty";
    case Fault::notACode:
      break;
  }
  // Reached by notACode and by any fault value the switch does not list.
  return "NotACode";
}

// The date and time a code was made, in the device's time zone: digits only, so it reads the
// same in every language.
std::string DateText(int64_t unixSeconds) {
  const auto seconds = static_cast<time_t>(unixSeconds);
  tm local{};
  if (!localtime_r(&seconds, &local)) return "?";
  char text[32];
  // A four-digit year gives 16 characters and the null, well within 32; strftime returns 0 for
  // text that does not fit, which then shows as "?".
  return strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) ? text : "?";
}

// A path has no spaces to wrap at: its folder goes on one line, the file's name on the next.
std::string OnTwoLines(std::string place) {
  const size_t slash = place.rfind('/');
  // "saves/a.txt" breaks after the slash; a bare name, or a path that ends in a slash, stays on
  // one line, as there is nothing to part.
  if (slash != std::string::npos && slash + 1 < place.size()) place.insert(slash + 1, "\n");
  return place;
}

}  // namespace

void SaveTransferPanel::Open() {
  // Opening starts afresh: a code still waiting for its yes is dropped, so Confirm does nothing
  // until another has been asked about.
  _asked.reset();
  controls::Show(question, false);
  Tell({});
  controls::Show(panel, true);
}

void SaveTransferPanel::Export() {
  auto* transfer = world().service<engine::PlatformTransfer>();
  if (!transfer) return;
  const std::string code =
      engine::WriteSaveCode(engine::SaveCode{.madeAt = world().clock().Now(), .values = world().prefs().All()});
  // The clipboard's result is kept aside and told along with the file's, so a failed file still
  // reports whether the copy worked.
  const char* clipboard = transfer->CopyText(code) ? "Copied" : "NotCopied";
  try {
    const auto given = transfer->GiveFile(kFileName, code);
    controls::SetText(place, OnTwoLines(given.place));
    Tell({clipboard, given.downloaded ? "Downloaded" : "Saved", "Place"});
  } catch (const std::exception& e) {
    world().log().Write(std::string("save: the exported file was not written: ") + e.what());
    Tell({clipboard, "FileFailed"});
  }
}

void SaveTransferPanel::Paste() {
  if (auto* transfer = world().service<engine::PlatformTransfer>()) transfer->AskForPaste();
}

void SaveTransferPanel::OpenFile() {
  auto* transfer = world().service<engine::PlatformTransfer>();
  // A false from AskForFile brings up the drop hint instead; without a transfer service nothing is
  // shown.
  if (transfer && !transfer->AskForFile()) Tell({"DropHint"});
}

void SaveTransferPanel::OnFrame() {
  // Tested and cleared in one step, so the failure is told once. It comes before the incoming
  // loop, so that a message from Consider replaces it and not the other way round.
  if (std::exchange(_loading, false)) Tell({"Failed"});  // the world is still this one: nothing was replaced
  auto* transfer = world().service<engine::PlatformTransfer>();
  if (!transfer) return;
  while (auto incoming = transfer->TakeIncoming()) Consider(*incoming);
}

void SaveTransferPanel::Consider(const engine::PlatformTransfer::Incoming& incoming) {
  // Dropped before the new one is read: if that fails, no earlier code is left for Confirm to
  // import.
  _asked.reset();
  controls::Show(question, false);
  controls::Show(panel, true);
  try {
    Ask(incoming.file ? engine::ReadTransferFile(*incoming.file) : engine::ReadSaveCode(incoming.text));
  } catch (const engine::SaveCodeError& e) {
    world().log().Write(std::string("save: an import refused: ") + e.what());
    Tell({MessageFor(e.fault())});
  } catch (const engine::PrefDbError& e) {
    world().log().Write(std::string("save: an import refused: ") + e.what());
    Tell({"Unreadable"});
  }
}

void SaveTransferPanel::Ask(engine::SaveCode code) {
  // The values go into a separate in-memory store, so that the usual keys can read them while the
  // player's own save stays as it is.
  engine::MemoryPrefStore held;
  for (const auto& [key, value] : code.values) held.Put(key, value);
  controls::SetText(level, std::to_string(keys::level.Get(held)));
  std::string amount = "?";
  try {
    amount = ToKMB::GetNumber(keys::energy.Text(held));
  } catch (const ParseError&) {
    // A damaged amount costs that key only, as in any save; the question still stands.
  }
  controls::SetText(energy, amount);
  controls::SetText(date, DateText(code.madeAt));
  // Moved only now, after madeAt and the values have been read for the texts.
  _asked = std::move(code);
  Tell({});
  controls::Show(question, true);
}

void SaveTransferPanel::Confirm() {
  if (!_asked) return;
  auto* keeper = world().service<engine::SaveKeeper>();
  if (!keeper) return;
  keeper->Import(std::move(_asked->values));
  // The values were moved out above; dropping the rest makes a second press return at the first
  // check.
  _asked.reset();
  _loading = true;
  controls::Show(question, false);
  Tell({"Loading"});
}

void SaveTransferPanel::Cancel() {
  _asked.reset();
  controls::Show(question, false);
  Tell({"Kept"});
}

void SaveTransferPanel::Tell(std::initializer_list<const char*> names) {
  // An empty list of names hides every message, which is how Open and Ask clear the last outcome.
  if (!messages) return;
  for (const char* name : kMessages) {
    bool shown = false;
    // string_view compares the characters, not the addresses of the two literals.
    for (const char* wanted : names) shown = shown || std::string_view(wanted) == name;
    controls::Show(messages->Find(name), shown);
  }
}

void SaveTransferPanel::Describe(engine::Describer<SaveTransferPanel>& d) {
  d.Field("panel", &SaveTransferPanel::panel)
      .Field("messages", &SaveTransferPanel::messages)
      .Field("place", &SaveTransferPanel::place)
      .Field("question", &SaveTransferPanel::question)
      .Field("level", &SaveTransferPanel::level)
      .Field("energy", &SaveTransferPanel::energy)
      .Field("date", &SaveTransferPanel::date)
      .Operation("Open", &SaveTransferPanel::Open)
      .Operation("Export", &SaveTransferPanel::Export)
      .Operation("Paste", &SaveTransferPanel::Paste)
      .Operation("OpenFile", &SaveTransferPanel::OpenFile)
      .Operation("Confirm", &SaveTransferPanel::Confirm)
      .Operation("Cancel", &SaveTransferPanel::Cancel);
}
