/*
 * Turns clip JSON into a checked AnimationClip. LoadAnimationClipFile reads the file and hands its
 * data to LoadAnimationClip, which runs a ClipParser over it: tracks, then events, then the length
 * and the checks that depend on it. An error ends the parse with an EngineError, so no partly
 * filled clip is returned. Playback relies on what is enforced here: keys and events in time
 * order, at least one key per track, and arguments that fit their operations. Component types must
 * be registered before a clip with events is loaded.
 */
#include "engine/anim/LoadAnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/anim/ClipEventArg.h"
#include "engine/core/Error.h"
#include "engine/data/Registry.h"

namespace engine {

namespace {

using nlohmann::json;

// Field readers of the scene format (colours above all) reused for clip values; anything that
// needs a scene (paths, assets) has no meaning in a clip.
class ClipValueLoader final : public FieldLoader {
 public:
  // `fail` is expected to throw, with the clip and key named in its message.
  explicit ClipValueLoader(std::function<void(const std::string&)> fail) : _fail(std::move(fail)) {}
  // Runs at once, as a clip has no later stage in which references are resolved.
  void Later(std::function<void()> resolve) override { resolve(); }
  Object* ResolveObject(const std::string&) override { Fail("object paths have no meaning in a clip"); }
  Component* ResolveComponent(const std::string&, const TypeInfo*, const std::function<bool(Component*)>&) override {
    Fail("component paths have no meaning in a clip");
  }
  Asset* ResolveAsset(const std::string&, const std::type_info&) override { Fail("assets have no meaning in a clip"); }
  [[noreturn]] void Fail(const std::string& message) override {
    _fail(message);
    throw EngineError(message);  // _fail throws; this keeps the promise of [[noreturn]]
  }

 private:
  std::function<void(const std::string&)> _fail;
};

// The names a track may give as "property"; error messages list them from here too.
const std::pair<const char*, ClipProperty> kProperties[] = {
    {"position", ClipProperty::Position}, {"scale", ClipProperty::Scale}, {"rotation", ClipProperty::Rotation},
    {"color", ClipProperty::Color},       {"alpha", ClipProperty::Alpha}, {"active", ClipProperty::Active},
};

std::string PropertyNames() {
  std::string names;
  for (const auto& [name, property] : kProperties) names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  return names;
}

// Holds the state of one parse. _where names the track or event being read and goes in front of
// each error, as in: clip "blink" (clips/blink.json): track 2: alpha of "Icon": key 3 value must
// be a number.
class ClipParser {
 public:
  ClipParser(const std::string& name, std::string source)
      : _name(name), _source(source.empty() ? fmt::format("clips/{}.json", name) : std::move(source)) {}

  std::unique_ptr<AnimationClip> Parse(const json& data) {
    if (!data.is_object()) Fail(fmt::format("a clip is a JSON object, found {}", detail::JsonKind(data)));
    // Unknown keys are refused so that a misspelt "lenght" is reported instead of silently
    // ignored. "name" is let through because inline clips carry it, but the name used is the one
    // given to the constructor.
    for (const auto& [key, value] : data.items())
      if (key != "name" && key != "length" && key != "loop" && key != "tracks" && key != "events")
        Fail(fmt::format("unknown key \"{}\" (a clip has \"length\", \"loop\", \"tracks\" and \"events\")", key));

    auto clip = std::make_unique<AnimationClip>();
    clip->name = _name;
    // Optional, so that a written length of 0 differs from none at all.
    std::optional<double> length;
    if (data.contains("length")) {
      length = Number(data["length"], "\"length\"");
      if (*length < 0) Fail(fmt::format("\"length\" is {}, it must not be negative", *length));
    }
    if (data.contains("loop")) {
      if (!data["loop"].is_boolean()) Fail("\"loop\" must be true or false");
      clip->loop = data["loop"].get<bool>();
    }

    if (data.contains("tracks")) {
      const json& tracks = data["tracks"];
      if (!tracks.is_array()) Fail("\"tracks\" must be an array");
      for (size_t i = 0; i < tracks.size(); ++i) {
        // Counted from 1 in messages.
        _where = fmt::format("track {}: ", i + 1);
        clip->tracks.push_back(Track(tracks[i]));
      }
    }
    if (data.contains("events")) {
      const json& events = data["events"];
      if (!events.is_array()) Fail("\"events\" must be an array");
      for (size_t i = 0; i < events.size(); ++i) {
        _where = fmt::format("event {}: ", i + 1);
        clip->events.push_back(Event(events[i]));
      }
      // FireEvents stops at the first event that is too late, so the order matters. The stable
      // sort keeps events of equal time in the order they were written.
      std::stable_sort(clip->events.begin(), clip->events.end(),
                       [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // The checks below cover the whole clip and name the track themselves where needed.
    _where.clear();

    // Without a length the clip ends at its last key or event.
    double latest = 0;
    // The last key is the latest one, and there is one to read, because Track refuses unordered
    // keys and empty lists.
    for (const auto& track : clip->tracks) latest = std::max(latest, track.keys.back().time);
    for (const auto& event : clip->events) latest = std::max(latest, event.time);
    // With tracks ending at 0.4 s and an event at 0.6 s, a clip without a length gets 0.6.
    clip->length = length.value_or(latest);
    // Animation::Advance subtracts the length on each pass and takes a remainder by it, and
    // neither works with 0.
    if (clip->loop && clip->length <= 0) Fail("a looping clip needs a \"length\" above 0");
    // Only a written length can fail here and below, since an inferred one is itself the latest
    // time.
    for (size_t i = 0; i < clip->tracks.size(); ++i)
      if (clip->tracks[i].keys.back().time > clip->length)
        Fail(fmt::format("track {}: a key at {} s is past the clip's length of {} s", i + 1,
                         clip->tracks[i].keys.back().time, clip->length));
    for (size_t i = 0; i < clip->events.size(); ++i)
      if (clip->events[i].time > clip->length)
        Fail(fmt::format("an event at {} s is past the clip's length of {} s", clip->events[i].time, clip->length));
    return clip;
  }

 private:
  // Does not return, so the code after a failed check can take the checked condition as met.
  [[noreturn]] void Fail(const std::string& what) const {
    throw EngineError(fmt::format("clip \"{}\" ({}): {}{}", _name, _source, _where, what));
  }

  double Number(const json& v, const std::string& what) const {
    if (!v.is_number()) Fail(fmt::format("{} must be a number, found {}", what, detail::JsonKind(v)));
    return v.get<double>();
  }

  // A missing optional text reads as "", which for a path means the animated object itself.
  std::string Text(const json& object, const char* key, bool required) const {
    if (!object.contains(key)) {
      if (required) Fail(fmt::format("\"{}\" is missing", key));
      return {};
    }
    if (!object[key].is_string())
      Fail(fmt::format("\"{}\" must be a text, found {}", key, detail::JsonKind(object[key])));
    return object[key].get<std::string>();
  }

  ClipTrack Track(const json& data) {
    if (!data.is_object()) Fail(fmt::format("a track is a JSON object, found {}", detail::JsonKind(data)));
    for (const auto& [key, value] : data.items())
      if (key != "path" && key != "property" && key != "keys")
        Fail(fmt::format("unknown key \"{}\" (a track has \"path\", \"property\" and \"keys\")", key));
    ClipTrack track;
    track.path = Text(data, "path", false);
    const std::string property = Text(data, "property", true);
    auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](const auto& p) { return property == p.first; });
    if (found == std::end(kProperties))
      Fail(fmt::format("unknown property \"{}\" (one of {})", property, PropertyNames()));
    track.property = found->second;
    // Added once the property is known, so that errors in the keys name it. Parse writes _where
    // anew for the next track.
    _where += fmt::format("{} of \"{}\": ", property, track.path);

    if (!data.contains("keys") || !data["keys"].is_array() || data["keys"].empty())
      Fail("\"keys\" must be a non-empty array of [time, value]");
    const json& keys = data["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
      const json& key = keys[i];
      const std::string at = fmt::format("key {}", i + 1);
      if (!key.is_array() || key.size() != 2) Fail(fmt::format("{} must be [time, value], found {}", at, key.dump()));
      ClipKey parsed;
      parsed.time = Number(key[0], at + " time");
      if (parsed.time < 0) Fail(fmt::format("{} is at {} s, before the start", at, parsed.time));
      // Equal times are allowed and make a jump: with keys [0.5, 0] and [0.5, 1], Sample gives 1
      // at 0.5 s.
      if (!track.keys.empty() && parsed.time < track.keys.back().time)
        Fail(fmt::format("{} at {} s comes before the key ahead of it ({} s): keys go in time order", at, parsed.time,
                         track.keys.back().time));
      const int width = Value(track.property, key[1], parsed.value, at);
      // A width of 0 means no key has been read yet. One width serves the whole track, so [1, 2]
      // followed by [1, 2, 3] is refused; otherwise the z missing from the first would blend in as
      // 0.
      if (track.width != 0 && width != track.width)
        Fail(fmt::format("{} has {} numbers where the keys before it have {}", at, width, track.width));
      track.width = width;
      track.keys.push_back(parsed);
    }
    return track;
  }

  // Reads one key's value; returns how many numbers it holds.
  int Value(ClipProperty property, const json& v, std::array<float, 4>& out, const std::string& at) const {
    // Fills `out` from the front and leaves the remaining places at 0.
    auto numbers = [&](size_t min, size_t max, const char* form) {
      if (!v.is_array() || v.size() < min || v.size() > max)
        Fail(fmt::format("{} value must be {}, found {}", at, form, v.dump()));
      for (size_t i = 0; i < v.size(); ++i) out[i] = static_cast<float>(Number(v[i], at + " value"));
      return static_cast<int>(v.size());
    };
    switch (property) {
      case ClipProperty::Position:
        return numbers(2, 3, "[x, y] or [x, y, z]");
      case ClipProperty::Scale:
        if (v.is_number()) {
          // One number scales all three axes and counts as width 3, so 2 can stand beside [2, 2,
          // 2] in a track but not beside [2, 2].
          out[0] = out[1] = out[2] = v.get<float>();
          return 3;
        }
        return numbers(2, 3, "a number, [x, y] or [x, y, z]");
      case ClipProperty::Rotation:
        if (v.is_number()) {
          // Kept in the first place although it turns about z; width 1 tells Animation::Apply to
          // put it there.
          out[0] = v.get<float>();
          return 1;
        }
        return numbers(3, 3, "degrees about z, or [x, y, z] in degrees");
      case ClipProperty::Color: {
        // Uses the scene's own colour reader, so clips take the same colour forms, and puts the
        // key's position in front of its errors.
        ClipValueLoader loader([&](const std::string& message) { Fail(at + " value: " + message); });
        Color color;
        FieldTraits<Color>::Load(color, v, loader);
        out = {color.r, color.g, color.b, color.a};
        return 4;
      }
      case ClipProperty::Alpha:
        out[0] = static_cast<float>(Number(v, at + " value"));
        return 1;
      case ClipProperty::Active:
        if (!v.is_boolean()) Fail(fmt::format("{} value must be true or false, found {}", at, v.dump()));
        // Stored as a number like the other values; Animation::Apply turns it back by comparing
        // with 0.5.
        out[0] = v.get<bool>() ? 1.0f : 0.0f;
        return 1;
    }
    // Reached only for a property without a case above, where there is no width to return.
    Fail("unknown property");
  }

  ClipEvent Event(const json& data) const {
    if (!data.is_object()) Fail(fmt::format("an event is a JSON object, found {}", detail::JsonKind(data)));
    for (const auto& [key, value] : data.items())
      if (key != "time" && key != "path" && key != "component" && key != "operation" && key != "arg")
        Fail(fmt::format("unknown key \"{}\" (an event has \"time\", \"path\", \"component\", \"operation\", \"arg\")",
                         key));
    ClipEvent event;
    if (!data.contains("time")) Fail("\"time\" is missing");
    event.time = Number(data["time"], "\"time\"");
    if (event.time < 0) Fail(fmt::format("\"time\" is {} s, before the start", event.time));
    event.path = Text(data, "path", false);
    event.component = Text(data, "component", true);
    event.operation = Text(data, "operation", true);
    // Null when the argument is not written, which fits an operation without one and means no
    // object for an operation that takes an object.
    event.arg = data.value("arg", json());
    const TypeInfo* type = Registry::Get().Find(event.component);
    if (!type) Fail(fmt::format("unknown component type \"{}\"", event.component));
    const OperationInfo* op = type->FindOperation(event.operation);
    if (!op) Fail(fmt::format("{} has no operation \"{}\"", event.component, event.operation));
    // Checked now because MakeEventArg converts without a check when the event fires, where a
    // wrong kind of JSON value would throw during play.
    if (std::string problem = EventArgProblem(event.arg, op->arg); !problem.empty())
      Fail(fmt::format("{}.{}: {}", event.component, event.operation, problem));
    return event;
  }

  std::string _name;
  std::string _source;
  std::string _where;
};

}  // namespace

std::unique_ptr<AnimationClip> LoadAnimationClip(const nlohmann::json& data, const std::string& name,
                                                 const std::string& source) {
  // Each clip gets its own parser, so _where starts empty.
  return ClipParser(name, source).Parse(data);
}

std::unique_ptr<AnimationClip> LoadAnimationClipFile(const std::filesystem::path& file, std::string name,
                                                     std::string shown) {
  // A file blink.json without a given name becomes the clip "blink".
  if (name.empty()) name = file.stem().string();
  if (shown.empty()) shown = file.string();
  std::ifstream in(file);
  if (!in) throw EngineError(fmt::format("clip \"{}\" ({}): cannot open the file", name, shown));
  json data;
  try {
    // An empty file fails here as well, since it holds no JSON value.
    data = json::parse(in);
  } catch (const json::exception& e) {  // bad syntax, or a number too large (1e999)
    throw EngineError(fmt::format("clip \"{}\" ({}): not valid JSON: {}", name, shown, e.what()));
  }
  return LoadAnimationClip(data, name, shown);
}

}  // namespace engine
