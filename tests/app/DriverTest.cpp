/*
 * Tests the headless driver from outside: scripts go to the game as a child process, and its exit
 * status, answers and error text are checked. DriverFixture gives each test its own temporary
 * folder and save, so several runs within a test share that save and one run can check what
 * another stored. Some tests write their own scenes, place a damaged save or a change log, or send
 * a signal; a failed script command gives status 1, with the script's name and line.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>

#include "app/DriverFixture.h"
#include "engine/log/Log.h"
#include "engine/prefs/ChangeLog.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

TEST_F(DriverFixture, QueriesAnswerOneLineEach) {
  // Nine lines of script give five answers: `scene` and `tap` print nothing, nor do the comment
  // and the blank line. The first `get` finds no value, and the tap makes it 1.
  const GameRun run = RunScript(
      "scene demo\n"
      "# comments and blank lines answer nothing\n"
      "\n"
      "get demoCount\n"
      "tap AddButton\n"
      "text Count\n"
      "get demoCount\n"
      "visible Pulse\n"
      "dump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[0], "(absent)");
  EXPECT_EQ(lines[1], "1");
  EXPECT_EQ(lines[2], "1");
  EXPECT_EQ(lines[3], "1");
  EXPECT_NE(lines[4].find(R"("demoCount":{"kind":"int","value":1})"), std::string::npos) << lines[4];
}

TEST_F(DriverFixture, AFailedCommandNamesItsLineAndEndsTheRun) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"text Header/Foo", "stdin:3: no object \"Header/Foo\""},
      {"bogus 1 2", "stdin:3: unknown command \"bogus\""},
      {"tap", "stdin:3: usage: tap PATH | tap X Y"},
      {"expect text Count = 7", "stdin:3: expected \"7\", got \"0\""},
      {"expect text Count ~ 7", "stdin:3: expected an answer holding \"7\", got \"0\""},
      {"expect tap AddButton = 1", "stdin:3: \"tap\" is not a query"},
      {"text Screen", "stdin:3: \"Screen\" has no Text"},
      {"call Counter DemoCounter Nope", "stdin:3: DemoCounter has no operation \"Nope\""},
      {"call Counter DemoCounter AddMany lots", "stdin:3: the argument \"lots\" is not a whole number"},
      {"call Counter DemoCounter Add 3", "stdin:3: DemoCounter.Add takes no argument"},
      {"call Counter Button Click", "stdin:3: \"Counter\" has no Button"},
      {"call Counter Nothing Add", "stdin:3: unknown component type \"Nothing\""},
      {"set k bool 1", "stdin:3: unknown kind \"bool\""},
      {"set k int 1.5", "stdin:3: \"1.5\" is not a 32-bit whole number"},
      {"advance -1", "stdin:3: time cannot run backwards"},
      {"key home", "stdin:3: unknown key \"home\""},
      {"scene nowhere", "stdin:3: no scene named \"nowhere\""},
      {"scene 99", "stdin:3: no scene with index 99"},
      {"tap \"Add Button", "stdin:3: a quote is not closed"},
  };
  for (const Case& c : cases) {
    const GameRun run = RunScript(std::string("scene demo\n\n") + c.line + "\nget demoCount\n");
    EXPECT_EQ(run.status, 1) << c.line;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.line << "\n" << run.err;
    EXPECT_EQ(run.out, "") << "nothing after the failed line runs: " << c.line;
  }
}

TEST_F(DriverFixture, AScriptFileIsNamedAsGiven) {
  const fs::path script = temp.path / "steps.script";
  std::ofstream(script) << "scene demo\nvisible Nope\n";
  const GameRun run = RunGame(DriverArgs(script.string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(script.string() + ":2: no object \"Nope\""), std::string::npos) << run.err;
}

TEST_F(DriverFixture, AnObjectIsFoundByPathOrUniqueName) {
  // Label is there twice and Only once, so the bare name works for Only alone, while a path, with
  // or without a leading slash, picks one Label.
  UseAssets({"twins"}, {{"twins", R"({"objects": [
      {"name": "Left", "children": [{"name": "Label", "components": [{"type": "Text", "text": "left"}]}]},
      {"name": "Right", "children": [{"name": "Label", "components": [{"type": "Text", "text": "right"}]},
                                     {"name": "Only", "components": [{"type": "Text", "text": "only"}]}]}]})"}});
  const GameRun found = RunScript("text Right/Label\ntext /Left/Label\ntext Only\n");
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out, "right\nleft\nonly\n");
  const GameRun ambiguous = RunScript("text Label\n");
  EXPECT_EQ(ambiguous.status, 1);
  EXPECT_NE(ambiguous.err.find("stdin:1: 2 objects are named \"Label\"; give its path"), std::string::npos)
      << ambiguous.err;
}

// A tap at an object goes to whatever is on top there; an overlay that takes the pointer over
// the object, or an object beyond the screen, is a fault of the scene or the script, said at once.
TEST_F(DriverFixture, ATapOnACoveredOrFarObjectIsAnError) {
  // Positions are from the middle of a 1080 by 1920 screen. Veil reaches from -700 to -100 in
  // height, so it hides Under (-450 to -350) but leaves Add (-50 to 50) free; Below ends at -1150,
  // past the screen's edge at -960.
  UseAssets({"covered"}, {{"covered", R"({"objects": [
      {"name": "Counter", "components": [{"type": "DemoCounter"}]},
      {"name": "Add", "size": [300, 100], "components": [
          {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "Counter", "component": "DemoCounter", "operation": "Add"}]}],
       "children": [{"name": "Label", "size": [200, 80], "components": [{"type": "Text", "text": "+1"}]}]},
      {"name": "Under", "position": [0, -400], "size": [300, 100], "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "Veil", "position": [0, -400], "size": [1080, 600], "components": [{"type": "Image"}]},
      {"name": "Below", "position": [0, -1200], "size": [300, 100], "components": [{"type": "Image"}, {"type": "Button"}]}]})"}});
  const GameRun through = RunScript("tap Label\ntap Add\nget demoCount\n");
  EXPECT_EQ(through.status, 0) << through.err;
  EXPECT_EQ(through.out, "2\n") << "a tap on the label is a tap on its button";
  const GameRun covered = RunScript("tap Under\n");
  EXPECT_EQ(covered.status, 1);
  EXPECT_NE(covered.err.find("stdin:1: \"Under\" is covered by \"Veil\""), std::string::npos) << covered.err;
  const GameRun away = RunScript("tap Below\n");
  EXPECT_EQ(away.status, 1);
  EXPECT_NE(away.err.find("stdin:1: \"Below\" is off the screen"), std::string::npos) << away.err;
}

// A stop signal while the driver waits for its next line, or in the middle of a long advance:
// the run ends between two frames and what was set is saved.
TEST_F(DriverFixture, StopSignalFlushesTheStore) {
  // The input stays open, so with nothing more written the child is waiting for a line when the
  // signal comes; the long advance keeps it busy running frames instead.
  for (const char* then : {"", "advance 1000000\n"}) {
    for (int signal : {SIGTERM, SIGINT}) {
      GameProcess game(DriverArgs("-"));
      game.Write(std::string("set answer int 42\nget answer\n") + then);
      // Once this answer is read the `set` has been carried out, so the signal cannot come before
      // there is a value to save.
      ASSERT_EQ(game.ReadLine(), "42") << game.err;
      game.Signal(signal);
      // 143 for SIGTERM and 130 for SIGINT. Waiting for the end also comes before the store is
      // opened, so what is read below is what the child left on disk.
      EXPECT_EQ(game.Wait(), 128 + signal) << game.err;

      engine::Log log;
      log.Capture();
      engine::SqlitePrefStore store(save, log);
      EXPECT_EQ(store.GetInt("answer", 0), 42) << "signal " << signal << " " << then;
      // Each round starts without this file, so a 42 stored in it by one round cannot pass for the
      // next one's.
      fs::remove(save);
    }
  }
}

TEST_F(DriverFixture, WithNoDisplayTheWindowSaysSoAndPointsToTheDriver) {
  // No --headless here, and the child loses the variables that could lead it to a display or to
  // another video driver, so that the window fails to open even when the tests run on a desktop.
  const GameRun run = RunGame({"--save", save.string(), "--assets", assets.string()}, "",
                              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("--headless --script FILE"), std::string::npos) << run.err;
}

// A file that is not a save: moved aside, a fresh save, and the player told (the log and stderr).
TEST_F(DriverFixture, ADamagedSaveIsReportedAndKept) {
  std::ofstream(save) << "this is not a database, it is a shopping list";
  const GameRun run = RunScript("log\nlog\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_GE(lines.size(), 3u) << run.out;
  const size_t count = std::stoul(lines[0]);
  // With three log lines, for example, there are five: the 3, the three lines, and the 0 of the
  // second `log`.
  ASSERT_EQ(lines.size(), count + 2) << "the count, its lines, then the second log's count";
  EXPECT_EQ(lines.back(), "0") << "a log shows only what came since the last";
  bool told = false;
  for (size_t i = 1; i <= count; ++i) told |= lines[i].find("moved aside") != std::string::npos;
  EXPECT_TRUE(told) << run.out;
  EXPECT_NE(run.err.find("moved aside"), std::string::npos) << run.err;

  bool kept = false;
  for (const auto& entry : fs::directory_iterator(temp.path))
    kept |= entry.path().filename().string().starts_with("save.db.damaged-");
  EXPECT_TRUE(kept);
}

TEST_F(DriverFixture, FreshSaveStartsOver) {
  // The value is first shown to last from one run to the next; otherwise its absence after
  // --fresh-save would prove nothing.
  ASSERT_EQ(RunScript("set kept int 1\n").status, 0);
  EXPECT_EQ(RunScript("get kept\n").out, "1\n");
  // What a killed game's change log holds goes with the save it belongs to.
  engine::PrefBatch logged;
  // A named variable, because Note takes the value by address.
  const engine::PrefValue value = int32_t{2};
  logged.Note("logged", &value);
  std::ofstream(engine::ChangeLog::PathFor(save), std::ios::binary) << engine::ChangeLog::Encode(logged, 1);
  EXPECT_EQ(RunScript("get kept\nget logged\n", {"--fresh-save"}).out, "(absent)\n(absent)\n");
  for (const auto& entry : std::filesystem::directory_iterator(temp.path))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
        << "a fresh save is no damaged one: " << entry.path().filename();
}

}  // namespace
}  // namespace app_test
