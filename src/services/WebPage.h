#pragma once
#include <string>

// Opens a web page in the system's browser; the game goes on at once.
class WebPage {
 public:
  virtual ~WebPage() = default;
  virtual void Open(const std::string& address) = 0;
};
