/*
 * Starts the game on damaged scene data and checks that it stops with status 2 and a single line
 * naming what is at fault. UseAssets builds a private assets folder of links to the real one, with
 * the faulty scene written in place of a link, and RunScript passes that folder to the game. The
 * first tests cover ordinary mistakes and a missing file, the last one extreme nesting, numbers
 * and names.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/DriverFixture.h"

namespace app_test {
namespace {

// A scene file with a fault stops the start with one clear line naming the file (and the
// object and field where there is one) and status 2, whether the script would have run or not.
TEST_F(DriverFixture, ABrokenSceneGivesOneClearMessageAndStatusTwo) {
  struct Case {
    const char* what;
    const char* scene;
    std::vector<const char*> named;  // parts the message must hold
  };
  const Case cases[] = {
      {"bad JSON", R"({"objects": [{"name": "A",)", {"demo.json"}},
      {"unknown component type",
       R"({"objects": [{"name": "A", "components": [{"type": "Nonesuch"}]}]})",
       {"demo.json", "A", "Nonesuch"}},
      {"unknown field",
       R"({"objects": [{"name": "A", "components": [{"type": "Text", "txet": "x"}]}]})",
       {"demo.json", "A", "txet"}},
      {"wrong kind of value",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Text", "fontSize": "big"}]}]}]})",
       {"demo.json", "A/B", "fontSize"}},
      {"reference that does not resolve",
       R"({"objects": [{"name": "A", "components": [{"type": "DemoCounter", "display": "Nowhere"}]}]})",
       {"demo.json", "A", "display", "Nowhere"}},
      {"unknown operation",
       R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A", "component": "DemoCounter", "operation": "Explode"}]}]}]})",
       {"demo.json", "A", "Explode"}},
  };
  for (const Case& c : cases) {
    UseAssets({"demo"}, {{"demo", c.scene}});
    // A script that ran would leave output or an error of its own; empty output and one error line
    // show that the start stopped first.
    const GameRun run = RunScript("get anything\n");
    EXPECT_EQ(run.status, 2) << c.what << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.what << ": the script does not run";
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": one line\n" << run.err;
    for (const char* part : c.named)
      EXPECT_NE(run.err.find(part), std::string::npos) << c.what << ": " << part << "\n" << run.err;
    // UseAssets creates its links afresh and fails on ones that already exist, so each round must
    // clear the folder. remove_all deletes links without following them, which leaves the real
    // assets alone.
    std::filesystem::remove_all(assets);
  }
}

TEST_F(DriverFixture, AMissingSceneFileIsOneClearMessageToo) {
  UseAssets({"demo"}, {});
  // With no scene text given, demo.json is a link to the game's own file; this removes the link
  // and not its target.
  std::filesystem::remove(assets / "scenes" / "demo.json");
  const GameRun run = RunScript("get anything\n");
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("demo"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// Repeats open and close the same number of times round inner: 2 levels of "[" and "]" round
// nothing give "[[]]".
std::string Nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  text += inner;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

// Data that used to crash the loader or end it with a message naming no file.
TEST_F(DriverFixture, HostileSceneDataIsASceneErrorToo) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::string scene;
    // Fills the emptied prefabs folder for cases that need templates; null for the others.
    std::function<void(const fs::path& prefabs)> templates;
    std::vector<const char*> named;
  };
  // Writes T0 to T149, each naming the next, so T0.json holds {"object": {"template": "T1"}}. T150
  // is never written: the depth limit has to stop the chain before the missing file is reached.
  // Doubled braces are how fmt writes a single one.
  const auto chain = [](const fs::path& prefabs) {
    for (int i = 0; i < 150; ++i)
      std::ofstream(prefabs / fmt::format("T{}.json", i))
          << fmt::format(R"({{"object": {{"template": "T{}"}}}})", i + 1);
  };
  const std::vector<Case> cases{
      {"30,000 nested children",
       R"({"objects": [)" + Nested(30000, R"({"name": "A", "children": [)", R"({"name": "B"})", "]}") + "]}",
       nullptr,
       {"demo.json", "nested deeper"}},
      {"deep lists in a field",
       R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": )" + Nested(30000, "[", "", "]") + "}]}]}",
       nullptr,
       {"demo.json", "nested deeper"}},
      {"templates within templates",
       R"({"objects": [{"name": "A", "children": [{"template": "T0"}]}]})",
       chain,
       {"demo.json", "T0", "nested deeper"}},
      {"a number too large",
       R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
       nullptr,
       {"demo.json", "line 1, column 41", "number overflow parsing '1e999'"}},
      {"a template name holding NUL",
       R"({"objects": [{"name": "A", "children": [{"template": "T\u0000x"}]}]})",
       nullptr,
       {"demo.json", "object \"A/T\\x00x\"", "field \"template\""}},
      {"a template name naming a folder",
       R"({"objects": [{"name": "A", "children": [{"template": "sub"}]}]})",
       [](const fs::path& prefabs) { fs::create_directories(prefabs / "sub.json"); },
       {"demo.json", "object \"A/sub\"", "field \"template\"", "sub.json: is not a file"}},
  };
  for (const Case& c : cases) {
    UseAssets({"demo"}, {{"demo", c.scene}});
    // Templates of its own, not the game's.
    const fs::path prefabs = assets / "scenes" / "prefabs";
    // Here prefabs is a link to the game's own folder. It has to be replaced by a real directory,
    // or the templates would be written into the game's assets.
    fs::remove(prefabs);
    fs::create_directory(prefabs);
    if (c.templates) c.templates(prefabs);
    const GameRun run = RunScript("get anything\n");
    EXPECT_EQ(run.status, 2) << c.what << "\n" << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": one line\n" << run.err;
    for (const char* part : c.named)
      EXPECT_NE(run.err.find(part), std::string::npos) << c.what << ": " << part << "\n" << run.err;
    fs::remove_all(assets);
  }
}

}  // namespace
}  // namespace app_test
