#pragma once

// Opens this app's details page in the platform's app store; the game leaves the foreground
// and nothing waits for the player's return.
class StorePage {
 public:
  virtual ~StorePage() = default;
  virtual void OpenAppPage() = 0;
};
