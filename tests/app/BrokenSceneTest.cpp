#include <gtest/gtest.h>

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
      {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nonesuch"}]}]})",
       {"demo.json", "A", "Nonesuch"}},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Text", "txet": "x"}]}]})",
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
    const GameRun run = RunScript("get anything\n");
    EXPECT_EQ(run.status, 2) << c.what << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.what << ": the script does not run";
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": one line\n" << run.err;
    for (const char* part : c.named) EXPECT_NE(run.err.find(part), std::string::npos) << c.what << ": " << part << "\n" << run.err;
    std::filesystem::remove_all(assets);
  }
}

TEST_F(DriverFixture, AMissingSceneFileIsOneClearMessageToo) {
  UseAssets({"demo"}, {});
  std::filesystem::remove(assets / "scenes" / "demo.json");
  const GameRun run = RunScript("get anything\n");
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("demo"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
}  // namespace app_test
