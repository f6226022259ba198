// The headless driver's commands: the one table the parser, --help and docs/driver.md read.
#include <cstdint>

#include "app/HeadlessDriver.h"

namespace app {

// Each row gives the command's name, the fewest and most words it takes, its usage line, its
// description and then its handlers. The word counts include the command's own name: `tap PATH` is
// 2 words and `tap X Y` is 3, hence 2 and 3, while `release` alone is 1 and 1. A new command needs
// its counts and its usage text changed together, since nothing here checks one against the other.
// The rows are positional, so a value left out or swapped shifts what follows it.
const std::vector<HeadlessDriver::Command>& HeadlessDriver::Commands() {
  using D = HeadlessDriver;
  // The last two places tell actions from queries. An action such as `press` fills the first
  // handler and stops there, leaving the second null; a query such as `get` puts nullptr in the
  // first and its handler in the second. Help() relies on that second pointer to recognise a
  // query, so a query's handler put in the first place would be listed wrongly, if it compiled at
  // all. `expect` is an action although it names a query, because it passes or fails instead of
  // giving an answer. SIZE_MAX leaves the count open for commands whose last part may run to
  // several words: `expect get KEY = VALUE` is already 5 words, above its minimum of 4.
  static const std::vector<Command> commands{
      {"advance", 2, 2, "advance SECONDS",
       "runs frames of 1/fps for that much game time; the wall clock moves with them (at most to 10^12 s from "
       "1970, as `clock`)",
       &D::Advance},
      {"hold", 2, 2, "hold SECONDS",
       "the pointer goes down at the screen's centre and stays held while frames run for that much game time; it "
       "comes up with the next frame, so `hold 1` then `advance 1` is two seconds",
       &D::Hold},
      {"tap", 2, 3, "tap PATH | tap X Y", "press, one frame, release, one frame", &D::Tap},
      {"press", 2, 3, "press PATH | press X Y", "the pointer goes down there, then one frame", &D::Press},
      {"move", 3, 3, "move X Y", "the pointer moves there, then one frame", &D::Move},
      {"release", 1, 1, "release", "the pointer comes up where it is, then one frame", &D::Release},
      {"key", 2, 2, "key back", "the back key, then one frame", &D::Key},
      {"set", 4, SIZE_MAX, "set KEY int|float|text VALUE", "stores VALUE under KEY as that kind", &D::Set},
      {"get", 2, 2, "get KEY", "the stored value, or `(absent)`", nullptr, &D::Get},
      {"del", 2, 2, "del KEY", "deletes KEY from the store", &D::Delete},
      {"text", 2, 2, "text PATH", "a text control's content (line breaks written `\\n`)", nullptr, &D::TextOf},
      {"texts", 1, 1, "texts",
       "every shown text control, one JSON object a line (`{\"path\": ..., \"text\": ...}`, bytes that are not "
       "UTF-8 written `\\xNN`), then an empty line",
       nullptr, &D::Texts},
      {"translate", 2, 2, "translate KEY",
       "the current language's text for KEY (line breaks written `\\n`), or `(absent)`", nullptr, &D::Translate},
      {"visible", 2, 2, "visible PATH", "`1` when shown in the hierarchy, else `0`", nullptr, &D::Visible},
      {"fill", 2, 2, "fill PATH", "an image control's fill amount, 0 to 1 (four decimals)", nullptr, &D::FillOf},
      {"position", 2, 2, "position PATH",
       "the object's world position `x y z`, in the shortest form that reads back exactly (so equal answers are "
       "equal floats)",
       nullptr, &D::PositionOf},
      {"where", 2, 2, "where PATH",
       "where a tap on PATH lands: the centre of the shown object on the canvas, `x y` (fails as `tap` would when "
       "it is hidden, off the screen or covered)",
       nullptr, &D::Where},
      {"rotation", 2, 2, "rotation PATH",
       "the object's world rotation in Euler degrees `x y z` (two decimals; z, then x, then y)", nullptr,
       &D::RotationOf},
      {"color", 2, 2, "color PATH", "an image control's colour, `#rrggbbaa` (an affordance's look)", nullptr,
       &D::ColorOf},
      {"textsize", 2, 2, "textsize PATH",
       "the size a text control is drawn at, in its own units (one decimal): its font size times the player's "
       "text size, fitted into its rect as the renderer fits it",
       nullptr, &D::TextSizeOf},
      {"call", 4, SIZE_MAX, "call PATH COMPONENT OPERATION [ARG]",
       "a public operation through the registry, as a control calls it (a failure is logged and the run goes on)",
       &D::Call},
      {"clock", 2, 2, "clock +SECONDS", "the wall clock jumps and no frames run (the app was closed)",
       &D::ClockJump},
      {"restart", 1, 1, "restart", "the app is killed after its last commit and started again on the same save",
       &D::Restart},
      {"scene", 2, 2, "scene INDEX|NAME", "loads a scene of the build list at once", &D::Scene},
      {"screenshot", 2, 2, "screenshot FILE.png",
       "the frame as the window draws it, offscreen, 540 x 960; a relative FILE goes beside the save",
       &D::Screenshot},
      {"purchase", 3, 3, "purchase PRODUCT TRANSACTION",
       "the store delivers a completed purchase, as after a confirmed buy (again, for a transaction delivered "
       "before: reported, not credited; kept in the save for the shop until it first opens; an empty TRANSACTION, "
       "`\"\"`, is credited once a session at most)",
       &D::Purchase},
      {"copy", 2, SIZE_MAX, "copy TEXT",
       "another program puts TEXT (the rest of the line) on the clipboard, as a player copies a save code", &D::Copy},
      {"clipboard", 1, 1, "clipboard", "what the clipboard holds (the game's export puts its save code there)", nullptr,
       &D::Clipboard},
      {"drop", 2, 2, "drop FILE",
       "FILE is dropped on the window, as a player opens a save code's file (a relative FILE is beside the save)",
       &D::Drop},
      {"background", 2, 2, "background on|off",
       "the app goes to the background (the window lost its focus or was minimised, the page was hidden) or "
       "comes back; frames still run only as commands ask",
       &D::Background},
      {"music", 1, 1, "music",
       "the music piece playing and how loud it is heard (the Music slider times its fade, two decimals), then "
       "`paused` while the app is in the background: `music-businesses 0.50`; `(none)` for silence",
       nullptr, &D::Music},
      {"sounds", 1, 1, "sounds",
       "the sound effects played since the last `sounds` (at most the last 256), oldest first, on one line; "
       "`(none)` when there were none",
       nullptr, &D::Sounds},
      {"log", 1, 1, "log", "the number of log lines since the last `log`, then those lines", nullptr, &D::Log},
      {"dump", 1, 1, "dump",
       "every stored key with its kind and value, as one JSON line (bytes that are not UTF-8 written `\\xNN`)",
       nullptr, &D::Dump},
      {"expect", 4, SIZE_MAX, "expect QUERY... = VALUE | expect QUERY... ~ PART",
       "fails unless the query answers VALUE (its lines joined by line breaks) / holds PART", &D::Expect},
  };
  // The table is built on the first call and lives until the program ends, so the reference, and
  // pointers to its rows, stay valid between calls.
  return commands;
}

// Derives the public listing from the same rows, so a command added to the table shows up here
// with no further edit. Entries keep the table's order, which makes the order of the rows the
// order a reader of this list sees.
std::vector<CommandHelp> HeadlessDriver::Help() {
  std::vector<CommandHelp> help;
  // Only the usage, the description and whether the command answers are passed on; the word counts
  // and the handlers stay inside. The flag comes out true for `get`, whose answer handler is set,
  // and false for `set`, which has only an action.
  for (const Command& command : Commands()) help.push_back({command.usage, command.does, command.answer != nullptr});
  return help;
}

}  // namespace app
