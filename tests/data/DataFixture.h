/*
 * Gives tests on scene data a world that loads from files they write themselves. A test writes its
 * files through the helpers; the first call that needs the scene list opens the folder and makes
 * the list the world's scene source. Loading then fills the components, which the test reads back
 * through Get. The component types stay in the shared registry from one test to the next, while
 * the folder, the stores and the world are new for each test.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Binding.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneError.h"
#include "engine/data/SceneList.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Sprite.h"
#include "engine/time/Clock.h"

// A component with a field of every kind scene data can set, and operations for bindings.
class TestThing : public engine::Component {
 public:
  int count = 0;
  float speed = 1;
  bool on = false;
  std::string label;
  engine::Vec2 offset;
  engine::Vec3 where;
  engine::Color tint;
  std::vector<int> numbers;
  std::vector<std::string> words;
  engine::Object* other = nullptr;
  std::vector<engine::Object*> targets;
  TestThing* peer = nullptr;
  engine::Component* anything = nullptr;
  engine::Sprite* picture = nullptr;
  engine::AudioClip* sound = nullptr;
  engine::EventList onPoke;

  // What the bound operations received, and what was in place when the component became live.
  int added = 0;
  std::string said;
  engine::Object* given = nullptr;
  bool peerSetWhenLive = false;
  // Counts over all instances, so the fixture sets it back to 0 before each test.
  static inline int madeLive = 0;

  void OnBecomeLive() override {
    ++madeLive;
    // Records whether the reference was already linked at this moment; looking after the load
    // could not tell the order.
    peerSetWhenLive = peer != nullptr;
  }
  void Poke() { engine::InvokeAll(onPoke, world()); }
  // Add sums and Say appends, so repeated calls stay visible: Say("a") then Say("b") leaves "ab".
  // Give keeps just the last object.
  void Add(int n) { added += n; }
  void Say(const std::string& text) { said += text; }
  void Give(engine::Object* object) { given = object; }

  static void Describe(engine::Describer<TestThing>& d) {
    d.Field("count", &TestThing::count)
        .Field("speed", &TestThing::speed)
        .Field("on", &TestThing::on)
        .Field("label", &TestThing::label)
        .Field("offset", &TestThing::offset)
        .Field("where", &TestThing::where)
        .Field("tint", &TestThing::tint)
        .Field("numbers", &TestThing::numbers)
        .Field("words", &TestThing::words)
        .Field("other", &TestThing::other)
        .Field("targets", &TestThing::targets)
        .Field("peer", &TestThing::peer)
        .Field("anything", &TestThing::anything)
        .Field("picture", &TestThing::picture)
        .Field("sound", &TestThing::sound)
        .Field("onPoke", &TestThing::onPoke)
        .Operation("Poke", &TestThing::Poke)
        .Operation("Add", &TestThing::Add)
        .Operation("Say", &TestThing::Say)
        .Operation("Give", &TestThing::Give);
  }
};

// A subclass that adds nothing, and an unrelated type, for ":Type" references.
class SubThing : public TestThing {};
class OtherThing : public engine::Component {
 public:
  int value = 0;
  static void Describe(engine::Describer<OtherThing>& d) { d.Field("value", &OtherThing::value); }
};

// A scratch asset folder named "assets" (so messages read "assets/scenes/..."), a world, and
// the scene list over them.
class DataTest : public ::testing::Test {
 protected:
  DataTest() : world(prefs, clock, log) {
    log.Capture();
    auto& registry = engine::Registry::Get();
    // The registry outlives the fixture, which is built anew for each test. The three types are
    // registered together, so looking for one is enough.
    if (!registry.Find("TestThing")) {
      registry.Register<TestThing>("TestThing");
      registry.Register<SubThing>("SubThing", "TestThing");
      registry.Register<OtherThing>("OtherThing");
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "data-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, here the string's own; a
    // literal would not do.
    _scratch = ::mkdtemp(pattern.data());
    folder = _scratch / "assets";
    std::filesystem::create_directories(folder / "scenes" / "prefabs");
    TestThing::madeLive = 0;
  }
  ~DataTest() override {
    std::error_code error;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(_scratch, error);
  }

  // Replaces a file that is already there. Binary mode keeps bytes such as the line ends in a PNG
  // signature unchanged, and the temporary stream closes the file before the method returns.
  void Write(const std::string& relative, const std::string& text) {
    const auto path = folder / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void BuildList(const std::string& scenes = R"(["main"])") {
    Write("scenes/build.json", R"({"scenes": )" + scenes + "}");
  }
  // The text is pasted in unchecked, so a test can also write a scene that is wrong on purpose.
  void Scene(const std::string& objects, const std::string& name = "main") {
    Write("scenes/" + name + ".json", R"({"objects": )" + objects + "}");
  }
  void Template(const std::string& name, const std::string& params, const std::string& object) {
    Write("scenes/prefabs/" + name + ".json", R"({"params": )" + params + R"(, "object": )" + object + "}");
  }

  // Opens the folder (after the files are written) and loads scene 0.
  engine::SceneList& Scenes() {
    if (!_scenes) {
      _assets = std::make_unique<engine::AssetLibrary>(folder);
      _scenes = std::make_unique<engine::SceneList>(folder, *_assets);
      world.SetSceneSource(_scenes.get());
    }
    return *_scenes;
  }
  engine::AssetLibrary& Assets() {
    Scenes();
    return *_assets;
  }
  void Load(int index = 0) {
    Scenes();
    world.LoadSceneNow(index);
  }
  // The message of the SceneError that loading throws ("" when it loads).
  std::string LoadError(int index = 0) {
    try {
      Load(index);
    } catch (const engine::SceneError& e) {
      return e.what();
    }
    return "";
  }
  // The same for a main scene of one object "Holder/Part" holding `component` (its JSON), as the
  // part of the message after the object: "component RigidBody, field ...".
  std::string ComponentError(const std::string& component) {
    BuildList();
    Scene(R"([{"name": "Holder", "children": [{"name": "Part", "components": [)" + component + "]}]}]");
    // On a second call in the same test the list is already open, so it is reloaded between
    // writing the new scene and loading it.
    Scenes().Reload();
    const std::string message = LoadError();
    const std::string prefix = R"(assets/scenes/main.json: object "Holder/Part", )";
    // A message without the prefix comes back whole, so a failed comparison shows all of it; ""
    // still means that the scene loaded.
    return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
  }

  template <class T = TestThing>
  T& Get(const std::string& path) {
    // Throws instead of returning null, so a wrong path ends the test with a message that names
    // it.
    engine::Object* object = world.Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error("no component on " + path);
    return *component;
  }
  // Adds up the children of each object it visits, so the root itself is not counted: a root
  // holding only "Holder" with its child "Part" gives 1 + 1 + 0 = 2.
  size_t ObjectCount() const {
    size_t n = 0;
    std::vector<const engine::Object*> stack{&const_cast<engine::World&>(world).root()};
    while (!stack.empty()) {
      const engine::Object* at = stack.back();
      stack.pop_back();
      n += at->children().size();
      for (const auto& child : at->children()) stack.push_back(child.get());
    }
    return n;
  }

  std::filesystem::path folder;
  engine::MemoryPrefStore prefs;
  // A fixed start, independent of the machine's time, makes runs repeatable.
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  // Declared after the prefs, clock and log it is built from, since members are constructed in
  // this order and destroyed in reverse.
  engine::World world;

 private:
  std::filesystem::path _scratch;
  std::unique_ptr<engine::AssetLibrary> _assets;
  // Must stay below _assets: the list is built over that library and so is destroyed before it.
  std::unique_ptr<engine::SceneList> _scenes;
};
