#include "app/simulate/Simulation.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/StopSignals.h"
#include "app/simulate/SimGame.h"
#include "state/Keys.h"
#include "state/MTime.h"
#include "state/ToKMB.h"

namespace sim {

namespace fs = std::filesystem;
namespace biz = keys::business;

namespace {

// Every run starts on the same date, so that runs with the same seed repeat.
constexpr int64_t kEpoch = 1700000000;
constexpr auto kProgressEvery = std::chrono::seconds(2);
constexpr auto kSaveEvery = std::chrono::minutes(1);  // of wall time

// A folder of its own for the run's save and log, removed at the end.
class RunFolder {
 public:
  // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
  RunFolder() {
    std::string pattern = (fs::temp_directory_path() / "energy-idle-simulate-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the simulated save");
    _path = pattern;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~RunFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
  }
  // A copy would remove the same folder a second time, perhaps while the other still uses it.
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const fs::path& path() const { return _path; }

 private:
  fs::path _path;
};

// Notes the first times the run passes: businesses bought and automated, levels, modernizations.
// What a turn reads of the businesses is looked up and named once, for the whole run, and what
// was noted once is not looked at again (a record keeps only the first time anyway).
class Milestones {
 public:
  explicit Milestones(int businessCount) {
    for (int number = 1; number <= businessCount; ++number) {
      const std::string prefix = keys::BusinessPrefix(number);
      _businesses.push_back({{biz::built.Resolve(prefix), "business " + prefix},
                             {biz::x10.Resolve(prefix), "automation " + prefix}});
    }
  }

  void Note(SimGame& game, RunRecord& record) {
    const auto& prefs = game.prefs();
    const double now = game.seconds();
    for (Business& business : _businesses) {
      business.bought.Note(prefs, now, record);
      business.automated.Note(prefs, now, record);
    }
    for (const int level = _level.Get(prefs); _levelsNoted < level;)
      record.Reach(now, fmt::format("level {}", ++_levelsNoted));
    for (const int done = _modernizationLevel.Get(prefs) - 1; _modernizationsNoted < done;)
      record.Reach(now, fmt::format("modernization {}", ++_modernizationsNoted));
  }

 private:
  // A milestone of one business: the first time its flag is set.
  struct Flag {
    IntKey::Resolved key;
    std::string milestone;
    bool noted = false;
    void Note(const engine::PrefStore& prefs, double now, RunRecord& record) {
      if (noted || !key.Get(prefs)) return;
      record.Reach(now, milestone);
      noted = true;
    }
  };
  struct Business {
    Flag bought, automated;
  };
  std::vector<Business> _businesses;
  const IntKey::Resolved _level = keys::level.Resolve();
  const IntKey::Resolved _modernizationLevel = keys::modernizationLevel.Resolve();
  int _levelsNoted = 1;  // level 1 is where every run starts
  int _modernizationsNoted = 0;
};

Sample SampleOf(SimGame& game) {
  const auto& prefs = game.prefs();
  // The values are matched by position, so their order must follow the fields of Sample.
  return {game.seconds(),
          game.Energy(),
          game.IncomePerSecond(),
          game.BusinessesBuilt(),
          keys::level.Get(prefs),
          keys::rubies.Get(prefs),
          keys::modernizationLevel.Get(prefs) - 1};
}

}  // namespace

RunRecord Simulate(const SimulationOptions& options, std::ostream& progress) {
  auto strategy = MakeStrategy(options.strategy, options.play);
  if (options.seconds <= 0) throw std::invalid_argument("the run needs a positive span of game time");

  RunFolder folder;
  app::GameConfig config;
  config.assetsDir = options.assetsDir;
  config.savePath = folder.path() / "save.db";
  config.seed = options.seed;
  config.headless = true;
  config.epoch = kEpoch;
  // The run's frames go far faster than the wall clock, and its save is read back only by its
  // own restarts (which flush it) and thrown away: written once a minute, not every 33 ms.
  config.saveOptions.commitEvery = kSaveEvery;
  config.saveOptions.syncEvery = kSaveEvery;
  app::GameApp game(config);
  std::ostringstream answers;  // the driver's query answers; the simulator asks none
  app::HeadlessDriver driver(game, options.fps, answers);
  SimGame sim(game, driver);

  const double every = options.sampleEvery > 0 ? options.sampleEvery : std::max(1.0, std::ceil(options.seconds / 1000));
  RunRecord record;
  double nextSample = 0;
  auto nextProgress = std::chrono::steady_clock::now() + kProgressEvery;
  Milestones milestones(sim.BusinessCount());
  while (sim.seconds() < options.seconds && !app::StopRequested()) {
    milestones.Note(sim, record);
    if (!options.until.empty() && record.When(options.until)) break;
    if (sim.seconds() >= nextSample) {
      record.Add(SampleOf(sim));
      nextSample = sim.seconds() + every;
    }
    strategy->Turn(sim, record);
    for (std::string& line : sim.TakeFailures()) record.Failure(std::move(line));
    if (std::chrono::steady_clock::now() >= nextProgress) {
      nextProgress += kProgressEvery;
      progress << fmt::format("simulate: {} of {} played, energy {}, level {}",
                              MTime::GetTime(std::llround(sim.seconds())),
                              MTime::GetTime(std::llround(options.seconds)), ToKMB::GetNumber(sim.Energy().ToString()),
                              keys::level.Get(sim.prefs()))
               << std::endl;
    }
  }
  milestones.Note(sim, record);
  record.Add(SampleOf(sim));
  return record;
}

}  // namespace sim
