// The cost of saving the store. A set on the game thread; the commit of a frame that changed
// 1 or 25 keys, timed on the game thread (what a frame pays) and end to end (until the writer
// thread has the batch in the file); a commit that also waits for its durable point (what
// Flush() does); and beside them the usual platform way of saving preferences: the whole store
// rewritten as one XML file, fsync'ed and renamed over the old one, on every commit. The store
// holds 500 keys, about what a late game holds (21 businesses and the global keys). Files go to
// $ENERGY_IDLE_BENCH_DIR if set, else the system's temporary folder: use a folder on the device
// the game saves to.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "MainScene.h"
#include "Smoke.h"
#include "business/N1.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStoreKeys = 500;

// A fresh folder for one benchmark's files, removed with them afterwards.
struct BenchFolder {
  explicit BenchFolder(const std::string& name) {
    const char* chosen = std::getenv("ENERGY_IDLE_BENCH_DIR");
    const fs::path root = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
    path = root / fmt::format("prefs-bench-{}-{}", getpid(), name);
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~BenchFolder() { fs::remove_all(path); }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  fs::path path;
};

// Keys and values shaped like a save late in the game: per-business counters and big numbers,
// times as Unix seconds text, and the global keys, 500 in all.
std::map<std::string, engine::PrefValue> RealisticSave() {
  std::map<std::string, engine::PrefValue> save;
  const char* counters[] = {
      "Built",       "X10",       "BafTotal",    "BafLevel",        "BafTotalPrev",       "BafNextLevelCount",
      "Coefficient", "BoxIsOpen", "peopleLevel", "staffCardsCount", "staffCardsCountNext"};
  const char* texts[] = {"Total", "BafIncome", "BafPrice", "PeopleLevelCoefficient"};
  for (int n = 0; n <= 21; ++n) {
    const std::string prefix = "N" + std::to_string(n);
    for (const char* suffix : counters) save[prefix + suffix] = int32_t{n * 37 + 5};
    for (const char* suffix : texts) save[prefix + suffix] = std::string(20 + n, '7');
    save[prefix + "TimeRecorded"] = std::string("1766448000");
    save[prefix + "_n"] = std::string("3.1415");
  }
  save["energy"] = std::string(45, '9');
  save["TimeOfLastActivity"] = std::string("1766448000");
  save["volume"] = 0.5f;
  for (int i = 0; static_cast<int>(save.size()) < kStoreKeys; ++i) save["Extra" + std::to_string(i)] = int32_t{i};
  return save;
}

// The keys a busy frame changes: the last activity time, and then pending totals and times.
std::vector<std::string> FrameKeys(int count) {
  std::vector<std::string> keys{"TimeOfLastActivity"};
  for (int n = 0; static_cast<int>(keys.size()) < count; ++n) {
    keys.push_back("N" + std::to_string(n % 22) + (n < 22 ? "Total" : "TimeRecorded"));
  }
  return keys;
}

double Percentile(std::vector<double> samples, double fraction) {
  std::sort(samples.begin(), samples.end());
  const size_t rank = static_cast<size_t>(std::ceil(fraction * samples.size()));
  return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

void Report(benchmark::State& state, const std::string& name, const std::vector<double>& micros) {
  state.counters[name + "_p50_us"] = Percentile(micros, 0.50);
  state.counters[name + "_p99_us"] = Percentile(micros, 0.99);
}

double MicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void Fill(engine::PrefStore& store) {
  for (const auto& [key, value] : RealisticSave()) {
    if (const auto* number = std::get_if<int32_t>(&value)) store.SetInt(key, *number);
    if (const auto* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
    if (const auto* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
  }
}

// The store's log, kept off the benchmark's output.
struct QuietLog : engine::Log {
  QuietLog() { Capture(); }
};

// A store holding the realistic save, all of it saved and synced before the timing starts.
// Commits are not held back to one per interval here: these benchmarks time a commit itself.
struct FilledStore {
  explicit FilledStore(const std::string& name)
      : folder(name), store(folder.path / "save.db", log, engine::SqlitePrefOptions{.commitEvery = std::chrono::milliseconds(0)}) {
    Fill(store);
    store.Flush();
  }

  BenchFolder folder;
  QuietLog log;
  engine::SqlitePrefStore store;
};

// Runs the benchmark's iterations as frames: each sets `keys` to a new time, then `save(start)`
// runs; the time from `start` until it returns is the iteration's time. Returns those times (us).
template <class Target, class Save>
std::vector<double> SaveFrames(benchmark::State& state, Target& target, const std::vector<std::string>& keys,
                               Save save) {
  std::vector<double> times;
  int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (const auto& key : keys) target.SetString(key, std::to_string(1766448000 + frame));
    const auto start = Clock::now();
    save(start);
    const double total = MicrosSince(start);
    times.push_back(total);
    state.SetIterationTime(total / 1e6);
  }
  return times;
}

// The baseline: the whole store as one XML file, written to a new file, fsync'ed, renamed over
// the old one, and the folder fsync'ed, on every commit.
class XmlPrefFile {
 public:
  explicit XmlPrefFile(fs::path path) : _path(std::move(path)) {}

  void Write(const std::map<std::string, engine::PrefValue>& values) {
    _text = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
    for (const auto& [key, value] : values) {
      if (const auto* number = std::get_if<int32_t>(&value))
        _text += fmt::format("    <int name=\"{}\" value=\"{}\" />\n", Escape(key), *number);
      else if (const auto* real = std::get_if<float>(&value))
        _text += fmt::format("    <float name=\"{}\" value=\"{}\" />\n", Escape(key), *real);
      else
        _text +=
            fmt::format("    <string name=\"{}\">{}</string>\n", Escape(key), Escape(std::get<std::string>(value)));
    }
    _text += "</map>\n";
    const fs::path temporary = fs::path(_path) += ".new";
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || write(file, _text.data(), _text.size()) != static_cast<ssize_t>(_text.size()) || fsync(file) != 0 ||
        close(file) != 0)
      throw std::runtime_error("cannot write " + temporary.string());
    fs::rename(temporary, _path);
    const int folder = open(_path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || fsync(folder) != 0 || close(folder) != 0) throw std::runtime_error("cannot sync the folder");
  }

 private:
  static std::string Escape(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
      switch (c) {
        case '&':
          escaped += "&amp;";
          break;
        case '<':
          escaped += "&lt;";
          break;
        case '>':
          escaped += "&gt;";
          break;
        case '"':
          escaped += "&quot;";
          break;
        default:
          escaped += c;
      }
    }
    return escaped;
  }

  fs::path _path;
  std::string _text;
};

// The realistic save kept the baseline way: every commit rewrites the file.
struct XmlSave {
  explicit XmlSave(fs::path path) : file(std::move(path)) {}
  void SetString(const std::string& key, std::string value) { values[key] = std::move(value); }
  void Commit() { file.Write(values); }

  XmlPrefFile file;
  std::map<std::string, engine::PrefValue> values = RealisticSave();
};

void BM_Set(benchmark::State& state) {
  FilledStore filled("set");
  const std::vector<std::string> keys = FrameKeys(25);
  const std::string values[] = {std::string(40, '1'), std::string(40, '2')};
  size_t i = 0;
  for (auto _ : state) {
    filled.store.SetString(keys[i % keys.size()], values[(i / keys.size()) & 1]);
    ++i;
  }
  filled.store.Commit();
}

void BM_SqliteCommit(benchmark::State& state) {
  const int changed = static_cast<int>(state.range(0));
  FilledStore filled(fmt::format("sqlite-{}", changed));
  engine::SqlitePrefStore& store = filled.store;
  std::vector<double> game;
  const std::vector<double> endToEnd = SaveFrames(state, store, FrameKeys(changed), [&](Clock::time_point start) {
    store.Commit();
    game.push_back(MicrosSince(start));
    if (!store.WaitSaved(store.Committed(), std::chrono::seconds(10))) state.SkipWithError("the writer did not save");
  });
  Report(state, "game", game);
  Report(state, "e2e", endToEnd);
}

// A commit that also waits for its durable point (what Flush() does at exit): the fair match
// for the XML file, which is on the device after every commit.
void BM_SqliteFlush(benchmark::State& state) {
  const int changed = static_cast<int>(state.range(0));
  FilledStore filled(fmt::format("flush-{}", changed));
  engine::SqlitePrefStore& store = filled.store;
  Report(state, "durable", SaveFrames(state, store, FrameKeys(changed), [&](Clock::time_point) { store.Flush(); }));
}

void BM_XmlFileCommit(benchmark::State& state) {
  const int changed = static_cast<int>(state.range(0));
  const BenchFolder folder(fmt::format("xml-{}", changed));
  XmlSave file(folder.path / "prefs.xml");
  file.Commit();
  const std::vector<double> game =
      SaveFrames(state, file, FrameKeys(changed), [&](Clock::time_point) { file.Commit(); });
  // The game thread does all of the work, so both figures are the same.
  Report(state, "game", game);
  Report(state, "e2e", game);
}

BENCHMARK(BM_Set);
BENCHMARK(BM_SqliteCommit)
    ->Arg(1)
    ->Arg(25)
    ->Iterations(bench::Iterations(3000))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteFlush)
    ->Arg(1)
    ->Arg(25)
    ->Iterations(bench::Iterations(1000))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlFileCommit)
    ->Arg(1)
    ->Arg(25)
    ->Iterations(bench::Iterations(1000))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// ---- What a minute of play writes to the device -------------------------------------------------

// fsync and fdatasync of this program, counted (SQLite's are among them).
std::atomic<uint64_t> syncCalls{0};

// The bytes this process has had written to the device so far (Linux: /proc/self/io).
uint64_t BytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string field;
  uint64_t value = 0;
  while (io >> field >> value)
    if (field == "write_bytes:") return value;
  return 0;
}

// The main scene with its 21 businesses automated, played in real time (60 frames a second)
// with one business collected every half second: the bytes written to the device and the fsync
// calls, per minute. Then the baseline: the whole store written as the XML file once for every
// frame that changed it, as many times as the play had such frames; and the store benchmark's
// own baseline, the realistic save rewritten at every frame.
void BM_PlayMainScene(benchmark::State& state) {
  // A whole minute: the store's file takes its change log once a minute.
  const double seconds = bench::SmokeRun() ? 0.5 : 60;
  bench::MainScene scene("play", bench::Holding::automated);
  std::vector<N1*> businesses;
  scene.game->world().root().CollectComponents(businesses);
  auto& store = scene.game->store();
  const int frames = static_cast<int>(seconds * 60);
  for (auto _ : state) {
    scene.game->Flush();
    const uint64_t bytesBefore = BytesWritten();
    const uint64_t syncsBefore = syncCalls;
    const uint64_t commitsBefore = store.Committed();
    auto next = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
      if (frame % 30 == 0 && !businesses.empty()) businesses[(frame / 30) % businesses.size()]->Harvest();
      scene.Frame();
      next += std::chrono::microseconds(16'667);
      std::this_thread::sleep_until(next);
    }
    scene.game->Flush();
    const double perMinute = 60 / seconds;
    state.counters["sqliteBytesPerMin"] = static_cast<double>(BytesWritten() - bytesBefore) * perMinute;
    state.counters["sqliteSyncsPerMin"] = static_cast<double>(syncCalls - syncsBefore) * perMinute;
    const uint64_t commits = store.Committed() - commitsBefore;
    state.counters["framesSavedPerMin"] = static_cast<double>(commits) * perMinute;

    const BenchFolder folder("play-xml");
    XmlPrefFile file(folder.path / "prefs.xml");
    const uint64_t xmlBytesBefore = BytesWritten();
    const uint64_t xmlSyncsBefore = syncCalls;
    for (uint64_t i = 0; i < commits; ++i) file.Write(store.All());
    state.counters["xmlBytesPerMin"] = static_cast<double>(BytesWritten() - xmlBytesBefore) * perMinute;
    state.counters["xmlSyncsPerMin"] = static_cast<double>(syncCalls - xmlSyncsBefore) * perMinute;

    // The store benchmark's baseline as it stands: the realistic save of 500 keys rewritten at
    // every frame's commit, from a sample of rewrites.
    XmlSave realistic(folder.path / "realistic.xml");
    const int sample = bench::SmokeRun() ? 3 : 120;
    const uint64_t realisticBefore = BytesWritten();
    for (int i = 0; i < sample; ++i) realistic.Commit();
    state.counters["xmlEveryFrameBytesPerMin"] =
        static_cast<double>(BytesWritten() - realisticBefore) / sample * 60 * 60;
  }
}
BENCHMARK(BM_PlayMainScene)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

extern "C" int fsync(int fd) {
  ++syncCalls;
  return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
  ++syncCalls;
  return static_cast<int>(syscall(SYS_fdatasync, fd));
}
