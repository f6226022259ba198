#include "engine/platform/FolderTransfer.h"

#include "engine/prefs/TransferFile.h"

namespace engine {

namespace fs = std::filesystem;

FolderTransfer::FolderTransfer(fs::path folder) : _folder(std::move(folder)) {}

bool FolderTransfer::CopyText(const std::string& text) {
  _clipboard = text;
  return true;
}

PlatformTransfer::GivenFile FolderTransfer::GiveFile(const std::string& name, const std::string& text) {
  // The name is the game's own; only its last part is used, so it always lands in the folder.
  const fs::path file = _folder / fs::path(name).filename();
  WriteTransferFile(file, text);
  return GivenFile{.place = file.string(), .downloaded = false};
}

void FolderTransfer::AskForPaste() { _incoming.push_back(Incoming{.text = ReadClipboard(), .file = std::nullopt}); }

bool FolderTransfer::AskForFile() { return false; }

void FolderTransfer::Dropped(const fs::path& file) { _incoming.push_back(Incoming{.text = {}, .file = file}); }

std::optional<PlatformTransfer::Incoming> FolderTransfer::TakeIncoming() {
  if (_incoming.empty()) return std::nullopt;
  Incoming next = std::move(_incoming.front());
  _incoming.pop_front();
  return next;
}

}  // namespace engine
