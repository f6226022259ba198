#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// How a save code leaves the game and comes back in on this platform: the clipboard, a file
// given to the player, and a file the player opens. The desktop window, the browser page and
// the headless driver each have their own; the game reaches it as a world service.
class PlatformTransfer {
 public:
  // What the player brought in: a pasted text, or a file to read (see ReadTransferFile).
  struct Incoming {
    std::string text;
    std::optional<std::filesystem::path> file;
  };

  // Where an exported file went, as the player is told it: a path, or a download's name.
  struct GivenFile {
    std::string place;
    bool downloaded = false;
  };

  virtual ~PlatformTransfer() = default;

  // Puts `text` on the clipboard; false when the platform has none or would not take it.
  virtual bool CopyText(const std::string& text) = 0;
  // Gives `text` to the player as a file called `name` (in the save's folder on the desktop, a
  // download in the browser). Throws std::runtime_error when it cannot.
  virtual GivenFile GiveFile(const std::string& name, const std::string& text) = 0;
  // Asks for what the clipboard holds; it comes through TakeIncoming, at once where the
  // platform allows it, a few frames later where the browser asks the player first.
  virtual void AskForPaste() = 0;
  // Asks the player for a file: true when a file picker opened; false where the way in is a
  // file dropped on the window (the desktop).
  virtual bool AskForFile() = 0;
  // A file dropped on the window.
  virtual void Dropped(const std::filesystem::path& file) = 0;
  // What came in since the last call, the oldest first.
  virtual std::optional<Incoming> TakeIncoming() = 0;
};

}  // namespace engine
