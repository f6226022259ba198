/*
 * Builds the messages about the save, each looked up by key with its English text as the fallback.
 */
#include "localisation/SaveTexts.h"

#include "localisation/ShownText.h"

std::string SaveOpenElsewhere(const std::string& where) {
  // The mark is filled after the lookup, so a translation may put {save} wherever its sentence
  // needs it.
  return FillIn(ShownText("save.openElsewhere",
                          "The save {save} is open in another copy of the game: this one writes nothing to it. "
                          "Close that one first."),
                {{"save", where}});
}

std::string SaveInThisBrowser() { return ShownText("save.inThisBrowser", "in this browser"); }

std::string SaveNotKeptByBrowser() {
  return ShownText("save.notKeptByBrowser",
                   "This browser keeps no save for the game here (private mode, no storage or no room): it plays on "
                   "from memory, and the progress is lost when the page closes.");
}
