#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/prefs/PrefValue.h"

namespace engine {

// A save as one line of text a player can copy, paste, mail or keep in a file: the format the
// command line's `save export` writes and the game's Settings → Save exports and imports.
//
//   energy-idle-save:<format>:<base64 of the body>
//
// The body is a CRC-32 of what follows it, the time the code was made (Unix seconds) and every
// key with its kind and value, in a layout of our own (below), so that the code is the same
// wherever the game runs and reads back exactly (floats bit for bit, texts byte for byte).
// White space anywhere in the base64 part is skipped, so a code broken over lines still reads.
struct SaveCode {
  static constexpr std::string_view kPrefix = "energy-idle-save:";
  static constexpr int kFormat = 1;  // the newest format this game writes and reads
  // The code of the largest save is a few kilobytes; a text far beyond this is no code, and a
  // file beyond it is never read into memory whole.
  static constexpr size_t kLargest = 4 * 1024 * 1024;

  int64_t madeAt = 0;
  std::map<std::string, PrefValue> values;
};

// Why a code was refused. The message says it in one line for the command line; the game shows
// a text of the player's language chosen by the fault.
class SaveCodeError : public std::runtime_error {
 public:
  enum class Fault {
    notACode,  // not a save code at all (another text, an empty clipboard)
    newer,     // written by a newer version of the game, in a format this one cannot read
    damaged,   // a save code whose text was changed or cut short
    empty,     // a sound code that holds no game
  };
  SaveCodeError(Fault fault, const std::string& message) : std::runtime_error(message), _fault(fault) {}
  Fault fault() const { return _fault; }

 private:
  Fault _fault;
};

std::string WriteSaveCode(const SaveCode& code);
// Throws SaveCodeError. Every length in the body is checked against what is left of it, so no
// text, however made, reads past its end or asks for more memory than its own size.
SaveCode ReadSaveCode(std::string_view text);
// True when `text` (after leading white space) starts as a save code does, of any format.
bool LooksLikeSaveCode(std::string_view text);

}  // namespace engine
