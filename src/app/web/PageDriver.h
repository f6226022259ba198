#pragma once
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace engine {
class Input;
}

namespace app {

class GameApp;
class HeadlessDriver;

// The headless driver's commands on the page, for tests in the browser: the queries and `set`
// answer at once; `tap` and the other pointer and key commands act on the page's next frames
// (the page runs in real time, so there is no `advance`).
class PageDriver {
 public:
  explicit PageDriver(GameApp& game);
  ~PageDriver();
  // The answer's lines (each ending in a line break), empty for a command that answers nothing,
  // or "error: ..." for a line that fails or is not one of the page's commands.
  std::string Run(const std::string& line);
  // The input queued for the next frame, or an empty function.
  std::function<void(engine::Input&)> TakeInput();

 private:
  std::ostringstream _out;
  std::unique_ptr<HeadlessDriver> _driver;
};

}  // namespace app
