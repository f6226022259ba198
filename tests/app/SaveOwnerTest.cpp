#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>

#include "app/DriverFixture.h"
#include "app/GameProcess.h"
#include "app/StoreCommands.h"
#include "engine/log/Log.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SaveLock.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "localisation/SaveTexts.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SaveOwner : public DriverFixture {
 protected:
  // A game on the save that has stored its own keys and waits for more commands.
  std::unique_ptr<GameProcess> RunningGame() {
    auto game = std::make_unique<GameProcess>(DriverArgs("-"));
    game->Write("set rubies int 11\nset level int 4\nadvance 1\ndump\n");
    const auto dump = game->ReadLine();
    EXPECT_TRUE(dump && dump->find("\"rubies\"") != std::string::npos) << game->err;
    ownDump = dump.value_or("");
    return game;
  }
  // A save of another game, written as an export file.
  fs::path OtherGameFile() {
    const fs::path other = temp.path / "other" / "save.db";
    const fs::path file = temp.path / "other.save";
    const GameRun made = RunGame({"--headless", "--save", other.string(), "--assets", assets.string()},
                                 "set rubies int 999\nset level int 3\nadvance 1\n");
    EXPECT_EQ(made.status, 0) << made.err;
    const GameRun exported = RunGame({"save", "export", file.string(), "--save", other.string()});
    EXPECT_EQ(exported.status, 0) << exported.err;
    return file;
  }
  std::string ownDump;
};

// Beside a running game, an import and a second game on the same save are both refused in one
// line naming it, and the game's save ends as exactly its own.
TEST_F(SaveOwner, AnImportAndASecondGameAreRefusedWhileTheGameRuns) {
  const fs::path file = OtherGameFile();
  auto game = RunningGame();
  const std::string inUse = SaveOpenElsewhere(save.string());

  const GameRun import = RunGame({"save", "import", file.string(), "--save", save.string()});
  EXPECT_EQ(import.status, 1);
  EXPECT_NE(import.err.find(inUse), std::string::npos) << import.err;
  const GameRun exported = RunGame({"save", "export", (temp.path / "copy.save").string(), "--save", save.string()});
  EXPECT_EQ(exported.status, 1);
  EXPECT_NE(exported.err.find(inUse), std::string::npos) << exported.err;
  EXPECT_FALSE(fs::exists(temp.path / "copy.save"));

  const GameRun second = RunScript("set rubies int 5000\nset level int 90\nadvance 1\n", {"--fresh-save"});
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, std::string("energy-idle: ") + inUse + "\n") << "one line";

  game->Write("get rubies\nget level\ndump\n");
  EXPECT_EQ(game->ReadLine(), "11");
  EXPECT_EQ(game->ReadLine(), "4");
  const auto lastDump = game->ReadLine();
  game->CloseInput();
  EXPECT_EQ(game->Wait(), 0) << game->err;
  engine::Log log;
  log.Capture();
  EXPECT_EQ(app::DumpStore(engine::SqlitePrefStore(save, log)), lastDump) << "the file holds exactly the game's own save";
  for (const auto& backup : engine::SaveBackups(save).List()) EXPECT_NE(backup.kind, "before-import");
}

// The OS drops the lock of a killed game: the save can be taken over at once.
TEST_F(SaveOwner, AKilledGameLeavesNoLockBehind) {
  const fs::path file = OtherGameFile();
  auto game = RunningGame();
  game->Signal(SIGKILL);
  EXPECT_EQ(game->Wait(), 128 + SIGKILL);
  const GameRun import = RunGame({"save", "import", file.string(), "--save", save.string()});
  EXPECT_EQ(import.status, 0) << import.err;
  const GameRun after = RunScript("get rubies\n");
  EXPECT_EQ(after.out, "999\n") << after.err;
}

// --save must name a regular file (or none yet): a FIFO would block the game's first read, a
// device such as /dev/null would put the log and the analytics into /dev. Each is refused at
// once, the game and the save commands alike.
TEST_F(SaveOwner, ASavePathThatIsNotARegularFileIsRefused) {
  const fs::path fifo = temp.path / "fifo.db";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string path;
    std::vector<std::string> command;
  } cases[] = {
      {"a FIFO, game", fifo.string(), {"--headless"}},
      {"a FIFO, export", fifo.string(), {"save", "export", (temp.path / "out.save").string()}},
      {"/dev/null, game", "/dev/null", {"--headless"}},
      {"/dev/null, import", "/dev/null", {"save", "import", (temp.path / "in.save").string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = c.command;
    for (const std::string& more : {std::string("--save"), c.path, std::string("--assets"), assets.string()})
      args.push_back(more);
    const GameRun run = RunGame(args, "get rubies\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is not a regular file"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(fs::exists("/dev/energy-idle.log"));
  EXPECT_FALSE(fs::exists("/dev/null.lock"));
}

}  // namespace
}  // namespace app_test
