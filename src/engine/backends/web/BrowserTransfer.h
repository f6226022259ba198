#pragma once
#include "engine/platform/PlatformTransfer.h"

namespace engine {

// The browser page's: the clipboard through the page's clipboard API (a paste comes a few
// frames later, once the browser has asked the player), an export as a download, and a file
// picked by the player, copied into the page's memory file system to be read as on the desktop.
class BrowserTransfer final : public PlatformTransfer {
 public:
  bool CopyText(const std::string& text) override;
  GivenFile GiveFile(const std::string& name, const std::string& text) override;
  void AskForPaste() override;
  bool AskForFile() override;
  void Dropped(const std::filesystem::path& file) override;
  std::optional<Incoming> TakeIncoming() override;
};

}  // namespace engine
