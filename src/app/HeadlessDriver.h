#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/DriverHelp.h"
#include "engine/core/Math.h"

namespace engine {
class FolderTransfer;
class Input;
class Object;
class SdlRenderer;
class SdlTextMeasure;
}  // namespace engine

namespace app {

class GameApp;
class LineSource;
class ScriptLine;

// Runs the game with no window, one script command a line, on the app's virtual clock. Each
// query answers one line on `out` (`log` answers its count, then the lines). The commands are in DriverCommandTable.cpp.
class HeadlessDriver {
 public:
  HeadlessDriver(GameApp& app, int fps, std::ostream& out);
  ~HeadlessDriver();

  // Runs every line. Returns 0; 1 after the first failed command, whose line is named on
  // `err` ("demo.script:12: no object \"Header/Foo\""); 128 + n when stopped by signal n.
  int Run(LineSource& script, std::ostream& err);
  // Carries out one line. Throws DriverError (or the scene loader's error) when it fails.
  void Execute(const ScriptLine& line);

  // The commands, for --help.
  static std::string Usage();
  // What each command takes and does, from the table the parser reads (docs/driver.md is made
  // from it).
  static std::vector<CommandHelp> Help();

  // Where the world already runs in real time on frames of its own (the browser page): the
  // commands' frames are not run here but their input is queued, one frame's worth each, for
  // that loop to apply with TakeInput(); commands that need the virtual clock are refused.
  void RunInRealTime() { _realTime = true; }
  // The input queued for the next real frame, or an empty function.
  std::function<void(engine::Input&)> TakeInput();

 private:
  using Action = void (HeadlessDriver::*)(const ScriptLine&);
  using Query = std::vector<std::string> (HeadlessDriver::*)(const ScriptLine&);
  struct Command {
    const char* name;
    size_t minWords, maxWords;  // including the command's own word
    const char* usage;
    const char* does;
    Action act = nullptr;  // one of the two
    Query answer = nullptr;
  };
  static const std::vector<Command>& Commands();
  static const Command& Find(const ScriptLine& line);

  // A query's answer lines; `expect` compares them.
  std::vector<std::string> Answer(const ScriptLine& line);
  void Expect(const ScriptLine& line);

  void Advance(const ScriptLine& line);
  void Hold(const ScriptLine& line);
  void Tap(const ScriptLine& line);
  void Press(const ScriptLine& line);
  void Move(const ScriptLine& line);
  void Release(const ScriptLine& line);
  void Key(const ScriptLine& line);
  void Set(const ScriptLine& line);
  void Delete(const ScriptLine& line);
  void Call(const ScriptLine& line);
  void ClockJump(const ScriptLine& line);
  void Restart(const ScriptLine& line);
  void Scene(const ScriptLine& line);
  void Screenshot(const ScriptLine& line);
  void Purchase(const ScriptLine& line);
  void Copy(const ScriptLine& line);
  void Drop(const ScriptLine& line);
  void Background(const ScriptLine& line);

  std::vector<std::string> Get(const ScriptLine& line);
  std::vector<std::string> TextOf(const ScriptLine& line);
  std::vector<std::string> Texts(const ScriptLine& line);
  std::vector<std::string> Translate(const ScriptLine& line);
  std::vector<std::string> Visible(const ScriptLine& line);
  std::vector<std::string> FillOf(const ScriptLine& line);
  std::vector<std::string> PositionOf(const ScriptLine& line);
  std::vector<std::string> Where(const ScriptLine& line);
  std::vector<std::string> RotationOf(const ScriptLine& line);
  std::vector<std::string> ColorOf(const ScriptLine& line);
  std::vector<std::string> TextSizeOf(const ScriptLine& line);
  std::vector<std::string> Log(const ScriptLine& line);
  std::vector<std::string> Dump(const ScriptLine& line);
  std::vector<std::string> Clipboard(const ScriptLine& line);
  std::vector<std::string> Music(const ScriptLine& line);
  std::vector<std::string> Sounds(const ScriptLine& line);

  // One frame of 1/fps: the clock moves, `input` (if any) acts, the world runs.
  void Frame(const std::function<void(engine::Input&)>& input = {});
  // How many frames make `seconds` (word `word` of the line), at least one for any time above 0.
  long long FramesFor(const std::string& word);
  // PATH (a shown object's centre on the canvas) or X Y (canvas units) from word `at`.
  engine::Vec2 PointAt(const ScriptLine& line, size_t at);
  engine::Object& Resolve(const std::string& path);
  // The driver's own clipboard and folder; fails where the platform's are in their place.
  engine::FolderTransfer& Transfer();
  // A FILE word: a relative one is beside the save.
  std::filesystem::path BesideSave(const std::string& file) const;
  void RequireRunning() const;

  GameApp& _app;
  double _frameSeconds;
  std::ostream& _out;
  bool _quit = false;                             // the game asked to quit; only `restart` brings it back
  bool _releaseDue = false;                       // a `hold` ended: the pointer comes up with the next frame
  std::unique_ptr<engine::SdlRenderer> _painter;  // made at the first screenshot
  std::unique_ptr<engine::SdlTextMeasure> _measure;  // made at the first `textsize`
  bool _realTime = false;
  std::deque<std::function<void(engine::Input&)>> _queuedInput;  // real time only
  size_t _soundsHeard = 0;  // the effects that `sounds` has answered so far
};

}  // namespace app
