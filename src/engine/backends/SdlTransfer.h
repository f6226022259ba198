#pragma once
#include "engine/platform/FolderTransfer.h"

namespace engine {

// The desktop window's: files as FolderTransfer has them, the clipboard the system's (SDL's).
class SdlTransfer final : public FolderTransfer {
 public:
  using FolderTransfer::FolderTransfer;

  bool CopyText(const std::string& text) override;

 protected:
  std::string ReadClipboard() const override;
};

}  // namespace engine
