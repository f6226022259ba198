#pragma once
#include <string>

namespace engine {

// What the game tells the page it runs in (tools/web.d/page/index.html): its size, the notices
// for the player, that the first frame was shown, or that it could not start.
class BrowserPage {
 public:
  // The page's size in CSS pixels, the window's size in points.
  static void ViewSize(int& width, int& height);
  static void Notice(const std::string& text);
  static void Started();
  static void Fail(const std::string& why);
  // The game quit: the page goes back in the history, as an app closes.
  static void Leave();
};

}  // namespace engine
