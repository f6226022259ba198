/*
 * Runs a script of commands against the game, line by line, and writes the answers to the output
 * stream. Run parses a line and Execute looks it up in the command table, whose entries are either
 * queries that return lines or actions that return nothing; `expect` runs a query through the same
 * table and compares its answer. Commands that touch the pointer or pass time go through Frame,
 * which steps the clock, the input and the world together, or queues the input when the game runs
 * in real time. Once the game has quit, commands that need it fail until a restart clears the
 * flag.
 */
#include "app/HeadlessDriver.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/DriverError.h"
#include "app/DriverHelp.h"
#include "app/GameApp.h"
#include "app/LineSource.h"
#include "app/NumberWord.h"
#include "app/SceneChoice.h"
#include "app/ScriptLine.h"
#include "app/StopSignals.h"
#include "app/StoreCommands.h"
#include "engine/backends/SdlRenderer.h"
#include "engine/backends/SdlTextMeasure.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Pose.h"
#include "engine/core/World.h"
#include "engine/data/HexColor.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneList.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneWalk.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/UiSystem.h"
#include "localisation/GameMultiLang.h"
#include "services/LocalStore.h"

namespace app {

namespace {

// The window's size when it opens.
constexpr int kScreenshotWidth = 540;
// Half the 1080 x 1920 canvas in both directions, so the picture keeps its shape.
constexpr int kScreenshotHeight = 960;

double ReadNumber(const std::string& text, const char* what) {
  if (const auto value = ReadNumberWord<double>(text)) return *value;
  throw DriverError(fmt::format("{} \"{}\" is not a number", what, text));
}

int ReadWhole(const std::string& text, const char* what) {
  if (const auto value = ReadExactly<int>(text)) return *value;
  throw DriverError(fmt::format("{} \"{}\" is not a whole number", what, text));
}

// One line per answer: a text control's line breaks are written as \n.
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\n')
      line += "\\n";
    else if (c == '\\')
      line += "\\\\";
    else
      line += c;
  }
  return line;
}

// Counts through the whole tree below `under`, not counting `under` itself.
int CountNamed(const engine::Object& under, const std::string& name) {
  int count = 0;
  for (const auto& child : under.children()) count += (child->name == name) + CountNamed(*child, name);
  return count;
}

}  // namespace

HeadlessDriver::HeadlessDriver(GameApp& app, int fps, std::ostream& out)
    : _app(app), _frameSeconds(1.0 / fps), _out(out) {}

HeadlessDriver::~HeadlessDriver() = default;

std::string HeadlessDriver::Usage() { return PlainHelp(Help()); }

const HeadlessDriver::Command& HeadlessDriver::Find(const ScriptLine& line) {
  for (const Command& command : Commands()) {
    if (line[0] != command.name) continue;
    // The limits count the command's own name too: `tap 540 960` is three words.
    if (line.size() < command.minWords || line.size() > command.maxWords)
      throw DriverError(fmt::format("usage: {}", command.usage));
    return command;
  }
  throw DriverError(fmt::format("unknown command \"{}\" (see --help)", line[0]));
}

// Stops at the first line that fails, with status 1. A stop request is looked at after each line,
// so the current command ends first, and the status then comes from StopExitCode.
int HeadlessDriver::Run(LineSource& script, std::ostream& err) {
  int number = 0;
  while (auto text = script.Next()) {
    // Blank lines and comments are counted as well, so the number in an error matches the script's
    // own.
    ++number;
    try {
      const ScriptLine line(*text);
      if (!line.IsEmpty()) Execute(line);
    } catch (const std::exception& e) {
      // Answers already written come out before the error, which keeps their order when both
      // streams go to one place.
      _out.flush();
      err << script.name() << ':' << number << ": " << e.what() << std::endl;
      return 1;
    }
    if (StopRequested()) break;
  }
  return StopExitCode();
}

void HeadlessDriver::Execute(const ScriptLine& line) {
  const Command& command = Find(line);
  // A command with no `answer` must have an `act`, which is called without a check.
  if (command.answer)
    for (const std::string& answer : (this->*command.answer)(line)) _out << answer << '\n';
  else
    (this->*command.act)(line);
  // Flushed after each command, so that a program feeding the script can read the answer before it
  // sends the next line.
  _out.flush();
}

// Returns the lines instead of writing them, so an `expect` that holds prints nothing.
std::vector<std::string> HeadlessDriver::Answer(const ScriptLine& line) {
  const Command& command = Find(line);
  if (!command.answer)
    throw DriverError(fmt::format("\"{}\" is not a query ({})", line[0], fmt::join(QueryNames(Help()), ", ")));
  return (this->*command.answer)(line);
}

void HeadlessDriver::Expect(const ScriptLine& line) {
  // The first word that is exactly `=` or `~` splits the line. In `expect get coins = 5` it is
  // word 3: words 1 and 2 are the query, and the rest from word 4 is the value wanted.
  size_t at = 1;
  while (at < line.size() && line[at] != "=" && line[at] != "~") ++at;
  if (at == line.size() || at == 1) throw DriverError("usage: expect QUERY... = VALUE | expect QUERY... ~ PART");
  const std::vector<std::string> lines = Answer(line.Slice(1, at));
  std::string answer;
  // Lines of a longer answer are joined with line breaks, so `=` compares the whole answer and `~`
  // can find a part in any line of it.
  for (const std::string& part : lines) answer += (answer.empty() ? "" : "\n") + part;
  const std::string wanted = line.Rest(at + 1);
  if (line[at] == "=" && answer != wanted)
    throw DriverError(fmt::format("expected \"{}\", got \"{}\"", wanted, answer));
  if (line[at] == "~" && answer.find(wanted) == std::string::npos)
    throw DriverError(fmt::format("expected an answer holding \"{}\", got \"{}\"", wanted, answer));
}

void HeadlessDriver::RequireRunning() const {
  if (_quit) throw DriverError("the game has quit; `restart` starts it again");
}

// Hands out the queued frames one a call, oldest first. An empty function means that the queue is
// empty.
std::function<void(engine::Input&)> HeadlessDriver::TakeInput() {
  if (_queuedInput.empty()) return {};
  auto input = std::move(_queuedInput.front());
  _queuedInput.pop_front();
  return input;
}

void HeadlessDriver::Frame(const std::function<void(engine::Input&)>& input) {
  RequireRunning();
  if (_realTime) {
    // A frame without input is queued as a function that does nothing, since an empty one would
    // look like an empty queue to TakeInput.
    _queuedInput.push_back(input ? input : [](engine::Input&) {});
    return;
  }
  engine::World& world = _app.world();
  // The clock moves first, so the world's frame already sees the new time.
  _app.virtualClock()->Advance(_frameSeconds);
  world.input().BeginFrame();
  // The release left over from `hold` comes before this frame's own input, so a `press` right
  // after a hold starts a new press. The exchange clears the flag, so it happens once.
  if (std::exchange(_releaseDue, false)) world.input().PointerUp(world.input().pointerPosition());
  if (input) input(world.input());
  world.Frame(_frameSeconds);
  if (world.quitRequested()) {
    _quit = true;
    _app.log().Write("the game quit");
    // Saved at once, as the script may end without another frame.
    _app.Flush();
  }
  // May replace the world, so `world` must not be used after this. It also runs for the frame in
  // which the game quits.
  _app.EndFrame();
}

long long HeadlessDriver::FramesFor(const std::string& word) {
  if (_realTime) throw DriverError("the game runs in real time here: no advance or hold");
  const double seconds = ReadNumber(word, "the time");
  if (seconds < 0) throw DriverError("time cannot run backwards; `clock` moves the wall clock");
  // Checked for the whole time before the first frame, so a time that is too long fails without
  // running part of it.
  if (!_app.virtualClock()->CanMove(seconds))
    throw DriverError(fmt::format("{} s of frames would take the clock past any date the game can store", word));
  const auto frames = static_cast<long long>(std::llround(seconds / _frameSeconds));
  // Rounded to the nearest frame, but a time above zero takes at least one. At 60 frames a second
  // 0.5 s is 30 frames, and 0.001 s would round to 0 and becomes 1.
  return seconds > 0 && frames == 0 ? 1 : frames;
}

void HeadlessDriver::Advance(const ScriptLine& line) {
  const long long count = FramesFor(line[1]);
  // Ends early, without an error, when the game quits or a stop is requested.
  for (long long i = 0; i < count && !_quit && !StopRequested(); ++i) Frame();
}

// The pointer is down at the screen's centre for the frames of that time; it comes up with the
// frame after, so that a hold followed by `advance` takes exactly the time written.
void HeadlessDriver::Hold(const ScriptLine& line) {
  const long long count = FramesFor(line[1]);
  const engine::Vec2 centre{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
  for (long long i = 0; i < count && !_quit && !StopRequested(); ++i)
    Frame([&](engine::Input& input) {
      // Pressed in the first frame only; the frames after it send nothing, which leaves the
      // pointer down.
      if (i == 0) input.PointerDown(centre);
    });
  // A hold of no frames never pressed, so it leaves nothing to release.
  _releaseDue = count > 0;
}

engine::Object& HeadlessDriver::Resolve(const std::string& path) {
  RequireRunning();
  std::string_view wanted = path;
  // A leading slash is optional: `/Header/Energy` and `Header/Energy` look up the same object.
  if (wanted.starts_with('/')) wanted.remove_prefix(1);
  if (engine::Object* object = _app.world().Find(wanted)) return *object;
  // Only a bare name can fail for being shared, so only then are the objects counted, to tell a
  // name used twice from one that does not exist.
  if (wanted.find('/') == std::string_view::npos) {
    const int count = CountNamed(_app.world().root(), std::string(wanted));
    if (count > 1) throw DriverError(fmt::format("{} objects are named \"{}\"; give its path", count, path));
  }
  throw DriverError(fmt::format("no object \"{}\"", path));
}

// The number of words left from `at` decides the form: two are X Y, one is a PATH. Coordinates are
// used as they are, without the checks for hidden, off-screen or covered that a PATH gets.
engine::Vec2 HeadlessDriver::PointAt(const ScriptLine& line, size_t at) {
  if (line.size() == at + 2)
    return {static_cast<float>(ReadNumber(line[at], "x")), static_cast<float>(ReadNumber(line[at + 1], "y"))};
  if (line.size() != at + 1) throw DriverError("give a PATH or X Y");
  engine::Object& object = Resolve(line[at]);
  if (!object.activeInHierarchy()) throw DriverError(fmt::format("\"{}\" is hidden", line[at]));
  const engine::Vec2 centre = _app.ui().CenterOnCanvas(object);
  // The edges count as on the screen: a centre at x = 0 or at the full canvas width passes.
  if (centre.x < 0 || centre.x > engine::kCanvasWidth || centre.y < 0 || centre.y > engine::kCanvasHeight)
    throw DriverError(fmt::format("\"{}\" is off the screen, at ({}, {}) on the canvas", line[at], centre.x, centre.y));
  // The pointer lands on whatever is on top there: the object, a part of it, or what it lies on.
  engine::Object* hit = _app.ui().Hit(centre);
  // A hit on a child or a parent of the object is accepted, as is no hit at all; only an unrelated
  // object on top is an error.
  if (hit && hit != &object && !hit->IsInside(object) && !object.IsInside(*hit))
    throw DriverError(
        fmt::format("\"{}\" is covered by \"{}\" at ({}, {})", line[at], hit->Path(), centre.x, centre.y));
  return centre;
}

std::vector<std::string> HeadlessDriver::Where(const ScriptLine& line) {
  // Makes the same checks as a tap but runs no frame, so a script can test whether a control can
  // be reached without touching it.
  const engine::Vec2 at = PointAt(line, 1);
  return {fmt::format("{} {}", at.x, at.y)};
}

void HeadlessDriver::Tap(const ScriptLine& line) {
  // Worked out once for both frames. The press may move or destroy the object, and the release
  // must still land on the same spot.
  const engine::Vec2 at = PointAt(line, 1);
  Frame([at](engine::Input& input) { input.PointerDown(at); });
  Frame([at](engine::Input& input) { input.PointerUp(at); });
}

void HeadlessDriver::Press(const ScriptLine& line) {
  const engine::Vec2 at = PointAt(line, 1);
  // The pointer stays down after this, so that `move` and `release` can make a drag of it.
  Frame([at](engine::Input& input) { input.PointerDown(at); });
}

void HeadlessDriver::Move(const ScriptLine& line) {
  const engine::Vec2 at = PointAt(line, 1);
  Frame([at](engine::Input& input) { input.PointerMove(at); });
}

void HeadlessDriver::Release(const ScriptLine&) {
  // Lifts the pointer where the last press or move left it.
  Frame([](engine::Input& input) { input.PointerUp(input.pointerPosition()); });
}

void HeadlessDriver::Key(const ScriptLine& line) {
  if (line[1] != "back") throw DriverError(fmt::format("unknown key \"{}\" (only back)", line[1]));
  Frame([](engine::Input& input) { input.BackKey(); });
}

// The value is the rest of the line, so it may hold several words. Like `get` and `delete` this
// does not require a running game: the store can still be reached after a quit.
void HeadlessDriver::Set(const ScriptLine& line) { SetStored(_app.world().prefs(), line[1], line[2], line.Rest(3)); }

void HeadlessDriver::Delete(const ScriptLine& line) { _app.world().prefs().DeleteKey(line[1]); }

std::vector<std::string> HeadlessDriver::Get(const ScriptLine& line) {
  return {GetStored(_app.world().prefs(), line[1])};
}

std::vector<std::string> HeadlessDriver::TextOf(const ScriptLine& line) {
  engine::Object& object = Resolve(line[1]);
  const auto* text = object.GetComponent<engine::Text>();
  if (!text) throw DriverError(fmt::format("\"{}\" has no Text", line[1]));
  return {OneLine(text->text)};
}

std::vector<std::string> HeadlessDriver::Texts(const ScriptLine&) {
  RequireRunning();
  std::vector<std::string> answer;
  engine::WalkShown(_app.world().root(), [&](const engine::WalkNode& node) {
    for (const auto& component : node.object.components())
      if (const auto* text = dynamic_cast<const engine::Text*>(component.get()); text && text->enabled)
        // A language file may hold bytes that are not UTF-8: they are written \xNN, as dump does.
        answer.push_back(nlohmann::ordered_json{{"path", engine::ValidUtf8(node.object.Path())},
                                                {"text", engine::ValidUtf8(text->text)}}
                             .dump());
  });
  // An empty line ends the list, so a reader knows where it stops even when no text is shown.
  answer.emplace_back();
  return answer;
}

std::vector<std::string> HeadlessDriver::Translate(const ScriptLine& line) {
  if (!GameMultiLang::Fields) throw DriverError("no language is loaded (the scene has no GameMultiLang)");
  const auto it = GameMultiLang::Fields->find(line[1]);
  // A missing key is an answer and not a failure, so `expect` can check for it.
  return {it == GameMultiLang::Fields->end() ? "(absent)" : OneLine(it->second)};
}

std::vector<std::string> HeadlessDriver::FillOf(const ScriptLine& line) {
  engine::Object& object = Resolve(line[1]);
  const auto* image = object.GetComponent<engine::Image>();
  if (!image) throw DriverError(fmt::format("\"{}\" has no Image", line[1]));
  return {fmt::format("{:.4f}", image->fillAmount)};
}

// World place and turn in 3D, shortest exact form: equal answers mean equal floats.
std::vector<std::string> HeadlessDriver::PositionOf(const ScriptLine& line) {
  const engine::Vec3 at = engine::WorldPose(Resolve(line[1])).position;
  return {fmt::format("{} {} {}", at.x, at.y, at.z)};
}

std::vector<std::string> HeadlessDriver::RotationOf(const ScriptLine& line) {
  const engine::Vec3 turn = engine::WorldPose(Resolve(line[1])).rotation.ToEuler();
  // Rounded to two decimals, unlike the position, so equal answers do not prove equal rotations.
  return {fmt::format("{:.2f} {:.2f} {:.2f}", turn.x, turn.y, turn.z)};
}

std::vector<std::string> HeadlessDriver::ColorOf(const ScriptLine& line) {
  engine::Object& object = Resolve(line[1]);
  const auto* image = object.GetComponent<engine::Image>();
  if (!image) throw DriverError(fmt::format("\"{}\" has no Image", line[1]));
  return {engine::HexOf(image->color)};
}

std::vector<std::string> HeadlessDriver::TextSizeOf(const ScriptLine& line) {
  engine::Object& object = Resolve(line[1]);
  const auto* text = object.GetComponent<engine::Text>();
  if (!text) throw DriverError(fmt::format("\"{}\" has no Text", line[1]));
  // Made at the first use and kept, so scripts that never ask for a text size do not set it up.
  if (!_measure) _measure = std::make_unique<engine::SdlTextMeasure>(_app.config().assetsDir);
  const engine::FittedText fitted =
      engine::FitText(object.size, text->askedSize(), text->fontSize, text->shrinkToFit,
                      [&](float size) { return (*_measure)(*text, object.size, text->text, size); });
  return {fmt::format("{:.1f}", fitted.drawnSize())};
}

std::vector<std::string> HeadlessDriver::Visible(const ScriptLine& line) {
  return {Resolve(line[1]).activeInHierarchy() ? "1" : "0"};
}

std::vector<std::string> HeadlessDriver::Log(const ScriptLine&) {
  std::vector<std::string> lines = _app.log().Take();
  // The count goes first, so a reader knows how many lines follow: two messages give `2` and then
  // two lines. OneLine keeps a message with line breaks to a single line.
  std::vector<std::string> answer{std::to_string(lines.size())};
  for (std::string& l : lines) answer.push_back(OneLine(l));
  return answer;
}

std::vector<std::string> HeadlessDriver::Dump(const ScriptLine&) { return {DumpStore(_app.world().prefs())}; }

void HeadlessDriver::Call(const ScriptLine& line) {
  engine::Object& object = Resolve(line[1]);
  const std::string& typeName = line[2];
  const std::string& operationName = line[3];
  const engine::TypeInfo* type = engine::Registry::Get().Find(typeName);
  if (!type) throw DriverError(fmt::format("unknown component type \"{}\"", typeName));
  engine::Component* component = object.GetComponentByType(typeName);
  if (!component) throw DriverError(fmt::format("\"{}\" has no {}", line[1], typeName));
  const engine::OperationInfo* operation = type->FindOperation(operationName);
  if (!operation) throw DriverError(fmt::format("{} has no operation \"{}\"", typeName, operationName));

  // The words are `call`, the path, the type and the operation, so a fifth one starts the
  // argument.
  const bool given = line.size() > 4;
  if (operation->arg == engine::ArgKind::None && given)
    throw DriverError(fmt::format("{}.{} takes no argument", typeName, operationName));
  if (operation->arg != engine::ArgKind::None && !given)
    throw DriverError(
        fmt::format("{}.{} takes {} as argument", typeName, operationName, engine::ArgKindName(operation->arg)));
  // Joined again from there to the end, so a text argument may hold several words.
  const std::string text = line.Rest(4);
  engine::OperationArg arg;
  // Converted before the guarded call below, so a bad argument fails the script, while a failure
  // inside the operation is only logged.
  switch (operation->arg) {
    case engine::ArgKind::None:
      break;
    case engine::ArgKind::Int:
      arg = ReadWhole(text, "the argument");
      break;
    case engine::ArgKind::Float:
      arg = static_cast<float>(ReadNumber(text, "the argument"));
      break;
    case engine::ArgKind::Text:
      arg = text;
      break;
    case engine::ArgKind::Bool:
      if (text != "true" && text != "false") throw DriverError(fmt::format("\"{}\" is not true or false", text));
      arg = text == "true";
      break;
    case engine::ArgKind::Object:
      // The word `null` passes no object; anything else must resolve to one.
      arg = text == "null" ? nullptr : &Resolve(text);
      break;
  }
  // As a control's event would: a failure is logged and the game goes on.
  _app.world().Guard(component, operationName, [&] { type->Invoke(*component, operationName, arg); });
}

void HeadlessDriver::ClockJump(const ScriptLine& line) {
  const double seconds = ReadNumber(line[1], "the jump");
  // Only the range is checked, so a jump may go backwards, which FramesFor refuses for frames. No
  // frame runs here; the world sees the new time at its next one.
  if (!_app.virtualClock()->CanMove(seconds))
    throw DriverError(fmt::format("a jump of {} s is past any date the game can store", line[1]));
  _app.virtualClock()->Jump(seconds);
}

void HeadlessDriver::Restart(const ScriptLine&) {
  // This command does not call RequireRunning, since it is the way back after the game has quit.
  _quit = false;
  _app.Restart();
}

void HeadlessDriver::Scene(const ScriptLine& line) {
  RequireRunning();
  // Takes an index or a name, as the start scene does, and loads at once without running a frame.
  _app.world().LoadSceneNow(SceneIndexOf(_app.scenes(), line[1]));
}

void HeadlessDriver::Purchase(const ScriptLine& line) {
  RequireRunning();
  _app.purchases().Deliver({line[1], line[2]});
}

std::filesystem::path HeadlessDriver::BesideSave(const std::string& file) const {
  // An absolute path replaces the folder altogether, as the path operator `/` does, so a script
  // can still name a place elsewhere.
  return _app.config().savePath.parent_path() / file;
}

void HeadlessDriver::Screenshot(const ScriptLine& line) {
  RequireRunning();
  // Made for the first screenshot and used again for later ones.
  if (!_painter) _painter = std::make_unique<engine::SdlRenderer>(_app.config().assetsDir, &_app.log());
  // A bare name goes beside the save, with the log, and never into whatever folder the script
  // was started from.
  const std::filesystem::path file = BesideSave(line[1]);
  // The name may hold folders that do not exist yet. With no folder in the path there is nothing
  // to create, and an empty path would be an error.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  _painter->SaveScreenshot(engine::BuildDrawList(_app.world()), file, kScreenshotWidth, kScreenshotHeight);
}

}  // namespace app
