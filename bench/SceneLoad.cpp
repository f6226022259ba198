// Scene load time: a generated scene of 1,000 objects, 800 of them from one business-card
// template used 100 times (params, inner references, a binding), the rest plain layout.
// Loading runs at start, on every change of language and on every new puzzle.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Binding.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneList.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"

namespace {

constexpr int kPages = 10;
constexpr int kCardsPerPage = 10;
constexpr int kDecorPerPage = 19;
// Each page counts itself, ten cards of eight objects and 19 decors: 1 + 80 + 19 = 100, so ten
// pages make 1,000. The assert below stops the build when one of the counts changes alone, since
// the reported items per second rest on this total.
constexpr int kObjects = kPages * (1 + kCardsPerPage * 8 + kDecorPerPage);
static_assert(kObjects == 1000);

// Carries a field of several kinds (number, text, vector, colour, object and component reference,
// event list), so that one load goes through the conversion of each.
class BenchThing : public engine::Component {
 public:
  int count = 0;
  std::string label;
  engine::Vec2 offset;
  engine::Color tint;
  engine::Object* other = nullptr;
  BenchThing* peer = nullptr;
  engine::EventList onPoke;
  void Add(int n) { count += n; }

  // The names given here are the keys that Thing() and CardTemplate() write into the JSON, and
  // "Add" is the operation that onPoke calls; a rename has to be made on both sides.
  static void Describe(engine::Describer<BenchThing>& d) {
    d.Field("count", &BenchThing::count)
        .Field("label", &BenchThing::label)
        .Field("offset", &BenchThing::offset)
        .Field("tint", &BenchThing::tint)
        .Field("other", &BenchThing::other)
        .Field("peer", &BenchThing::peer)
        .Field("onPoke", &BenchThing::onPoke)
        .Operation("Add", &BenchThing::Add);
  }
};

// Returns the JSON of one component, not of an object: callers wrap it in braces to make a
// one-element "components" list, and CardTemplate() adds the references and the count to the
// result.
nlohmann::json Thing(const std::string& label) {
  return {{"type", "BenchThing"}, {"label", label}, {"offset", {1, 2}}, {"tint", "#ffcc00"}};
}

// Root and seven children: title, price, bubble (with total and icon), button, progress.
nlohmann::json CardTemplate() {
  nlohmann::json root = Thing("${prefix} card");
  root["count"] = "$cost";
  root["peer"] = "Bubble/Total";
  root["other"] = "Bubble";
  root["onPoke"] = {{{"target", "Bubble/Total"}, {"component", "BenchThing"}, {"operation", "Add"}, {"arg", 1}}};
  nlohmann::json total = {{"name", "Total"}, {"components", {Thing("${prefix}Total")}}};
  // The leading slash marks a name outside the card, unlike "Bubble/Total". Scene() calls its
  // first page Header and BM_LoadPrefab creates an object of that name, so that this reference has
  // a target in both.
  total["components"][0]["other"] = "/Header";
  nlohmann::json bubble = {{"name", "Bubble"},
                           {"position", {0, 120}},
                           {"components", {Thing("bubble")}},
                           {"children", {total, {{"name", "Icon"}, {"components", {Thing("icon")}}}}}};
  nlohmann::json children = {{{"name", "Title"}, {"components", {Thing("${prefix}")}}},
                             {{"name", "Price"}, {"components", {Thing("${cost}")}}},
                             bubble,
                             {{"name", "Buy"}, {"size", {200, 80}}, {"components", {Thing("buy")}}},
                             {{"name", "Progress"}, {"components", {Thing("progress")}}}};
  return {{"params", {{"prefix", nullptr}, {"cost", "0"}}},
          {"object", {{"name", "Card"}, {"size", {1000, 300}}, {"components", {root}}, {"children", children}}}};
}

// The business number runs on across pages, so cards are N1 to N100 and no two get the same
// params. The third card of the second page is business 13: name and prefix N13, cost 130, y -640.
nlohmann::json Scene() {
  nlohmann::json objects = nlohmann::json::array();
  int business = 0;
  for (int page = 0; page < kPages; ++page) {
    nlohmann::json children = nlohmann::json::array();
    for (int card = 0; card < kCardsPerPage; ++card) {
      ++business;
      children.push_back({{"template", "Card"},
                          {"name", "N" + std::to_string(business)},
                          {"position", {0, -320 * card}},
                          {"params", {{"prefix", "N" + std::to_string(business)}, {"cost", business * 10}}}});
    }
    for (int decor = 0; decor < kDecorPerPage; ++decor)
      children.push_back(
          {{"name", "Decor" + std::to_string(decor)}, {"position", {decor * 10, 0}}, {"components", {Thing("decor")}}});
    // Page 0 takes the name Header because the Total of each card refers to "/Header"; the others
    // are Page1 to Page9.
    objects.push_back({{"name", page == 0 ? "Header" : "Page" + std::to_string(page)},
                       {"position", {0, -1920 * page}},
                       {"children", children}});
  }
  return {{"objects", objects}};
}

// A scratch asset folder holding the generated scene, removed at exit.
struct GeneratedAssets {
  // The folder mkdtemp made, and the one removed at the end; the assets lie one level below it, in
  // `folder`.
  std::filesystem::path scratch;
  std::filesystem::path folder;
  GeneratedAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scene-bench-XXXXXX").string();
    // mkdtemp writes the final name over the six X's in place, so the pattern has to be a writable
    // string; the path takes its own copy.
    scratch = ::mkdtemp(pattern.data());
    folder = scratch / "assets";
    std::filesystem::create_directories(folder / "scenes" / "prefabs");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a Game reads them. The single scene listed here is the index 0 that the
    // benchmarks load.
    std::ofstream(folder / "scenes" / "build.json") << R"({"scenes": ["generated"]})";
    std::ofstream(folder / "scenes" / "generated.json") << Scene().dump(1);
    std::ofstream(folder / "scenes" / "prefabs" / "Card.json") << CardTemplate().dump(1);
    // The registry outlives this object and the scene names the type by this string, so it is
    // registered once, before the first load.
    if (!engine::Registry::Get().Find("BenchThing")) engine::Registry::Get().Register<BenchThing>("BenchThing");
  }
  ~GeneratedAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  }
};

// Built at the first call and then shared by every Game. The benchmarks construct their Game
// before the timed loop, so writing the files is not measured.
const GeneratedAssets& Generated() {
  static const GeneratedAssets assets;
  return assets;
}

// The order of the members matters: the world is built from prefs, clock and log, and the scene
// list from the asset library, so each has to be declared after what it uses.
struct Game {
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  engine::World world{prefs, clock, log};
  engine::AssetLibrary assets{Generated().folder};
  engine::SceneList scenes{Generated().folder, assets};
  Game() {
    log.Capture();
    world.SetSceneSource(&scenes);
  }
};

// The scene files already parsed (every load after the first).
void BM_LoadScene(benchmark::State& state) {
  Game game;
  // This untimed load reads and parses the files, which leaves the loop only the work that
  // repeats.
  game.world.LoadSceneNow(0);
  for (auto _ : state) game.world.LoadSceneNow(0);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

// Reading and parsing the scene and template files as well (the first load).
void BM_LoadSceneFromFiles(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    // Without this the second and later iterations would find the files already parsed and measure
    // the same as BM_LoadScene.
    game.scenes.Reload();
    game.world.LoadSceneNow(0);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LoadSceneFromFiles)->Unit(benchmark::kMillisecond);

// One card built while the game runs (LoadPrefab), and destroyed again. The world holds little
// else, so that the frame that clears the destroyed card costs next to nothing.
void BM_LoadPrefab(benchmark::State& state) {
  Game game;
  game.world.CreateObject("Header");
  engine::Object& page = game.world.CreateObject("Page");
  const nlohmann::json params{{"prefix", "N99"}, {"cost", 5}};
  for (auto _ : state) {
    engine::Object& card = game.scenes.LoadPrefab(game.world, page, "Card", params);
    game.world.DestroyNow(card);
    // Advances no game time. Without this frame the destroyed cards would pile up, and later
    // iterations would run in an ever larger world.
    game.world.Frame(0);
  }
  // Eight objects per card, the root and its seven children, as in kObjects.
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_LoadPrefab)->Unit(benchmark::kMicrosecond);

}  // namespace
