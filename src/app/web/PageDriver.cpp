/*
 * Runs one text line from the page through a headless driver and returns what the driver wrote to
 * the shared `_out`, or an error text when the line throws.
 */
#include "app/web/PageDriver.h"

#include <array>
#include <string_view>

#include "app/HeadlessDriver.h"
#include "app/ScriptLine.h"

namespace app {

namespace {

constexpr std::array<std::string_view, 15> kPageCommands{"get",   "set",     "del",       "text",     "texts",
                                                         "music", "visible", "translate", "position", "where",
                                                         "tap",   "press",   "move",      "release",  "key"};

bool OnThePage(std::string_view command) {
  for (std::string_view known : kPageCommands)
    if (command == known) return true;
  return false;
}

}  // namespace

PageDriver::PageDriver(GameApp& game) : _driver(std::make_unique<HeadlessDriver>(game, 60, _out)) {
  _driver->RunInRealTime();
}

// Defined here, where HeadlessDriver is a complete type, because the unique_ptr has to delete it.
PageDriver::~PageDriver() = default;

std::string PageDriver::Run(const std::string& line) {
  // Drops the previous answer, which would otherwise be returned again in front of this one.
  _out.str("");
  try {
    const ScriptLine parsed(line);
    if (parsed.IsEmpty()) return "";
    // Checked before Execute, so a command outside the list gets an error and never reaches the
    // driver.
    if (!OnThePage(parsed[0])) return "error: \"" + std::string(parsed[0]) + "\" is not a command of the page";
    _driver->Execute(parsed);
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
  return _out.str();
}

std::function<void(engine::Input&)> PageDriver::TakeInput() { return _driver->TakeInput(); }

}  // namespace app
