// The driver's commands for moving a save code in and out: the clipboard and a dropped file.
#include "app/DriverError.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/ScriptLine.h"
#include "engine/platform/FolderTransfer.h"

namespace app {

engine::FolderTransfer& HeadlessDriver::Transfer() {
  auto* transfer = dynamic_cast<engine::FolderTransfer*>(&_app.transfer());
  if (!transfer) throw DriverError("the clipboard and files here are the platform's, not the driver's");
  return *transfer;
}

void HeadlessDriver::Copy(const ScriptLine& line) { Transfer().SetClipboard(line.Rest(1)); }

std::vector<std::string> HeadlessDriver::Clipboard(const ScriptLine&) { return {Transfer().clipboard()}; }

void HeadlessDriver::Drop(const ScriptLine& line) {
  RequireRunning();
  Transfer().Dropped(BesideSave(line[1]));
}

}  // namespace app
