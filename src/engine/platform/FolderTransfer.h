#pragma once
#include <deque>
#include <filesystem>
#include <string>

#include "engine/platform/PlatformTransfer.h"

namespace engine {

// The desktop's way with files: an exported file goes into the save's folder, where the player
// is told to find it, and a file comes in by being dropped on the window. Its clipboard is a
// text in memory (the headless driver's; the window's is the system's, see SdlTransfer).
class FolderTransfer : public PlatformTransfer {
 public:
  explicit FolderTransfer(std::filesystem::path folder);

  bool CopyText(const std::string& text) override;
  GivenFile GiveFile(const std::string& name, const std::string& text) override;
  void AskForPaste() override;
  bool AskForFile() override;
  void Dropped(const std::filesystem::path& file) override;
  std::optional<Incoming> TakeIncoming() override;

  // The clipboard's text, as another program would have put it there.
  const std::string& clipboard() const { return _clipboard; }
  void SetClipboard(std::string text) { _clipboard = std::move(text); }

 protected:
  // What a paste brings in: by default the text in memory.
  virtual std::string ReadClipboard() const { return _clipboard; }

 private:
  std::filesystem::path _folder;
  std::string _clipboard;
  std::deque<Incoming> _incoming;
};

}  // namespace engine
