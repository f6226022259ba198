/*
 * Builds a board of look-alike pairs by dressing one shared template and copying it twice for each
 * drawn look. Each copy is recorded with a random key and each position in creation order; sorting
 * the copies by key and then handing out the recorded positions mixes the board. One call to
 * RandomizeCharacter does all of this, and it throws before changing anything when the template,
 * parent, start object or a picture list is missing.
 */
#include "progression/RandomSample.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "state/Keys.h"

namespace {
// Checked before the build starts, because an empty list has no index that a draw could return.
void Require(const std::vector<engine::Sprite*>& pictures, const char* layer) {
  if (pictures.empty()) throw engine::EngineError(std::string("RandomSample has no pictures for its ") + layer);
}

void Wear(engine::Image* layer, engine::Sprite* picture) {
  if (layer) layer->sprite = picture;
}
}  // namespace

std::string RandomSample::LookName(int bodyIndex, int faceIndex, int hairIndex, int kitIndex) {
  return std::to_string(bodyIndex) + "-" + std::to_string(faceIndex) + "-" + std::to_string(hairIndex) + "-" +
         std::to_string(kitIndex);
}

void RandomSample::RandomizeCharacter() {
  if (!main || !wrap || !transformN) throw engine::EngineError("RandomSample needs main, wrap and transformN");
  Require(body, "body");
  Require(face, "face");
  Require(hair, "hair");
  Require(kit, "kit");
  engine::PrefStore& prefs = world().prefs();
  // A new board starts with nothing selected: identifiers are handed out afresh on every run, so
  // a selection or removal left from an earlier board could name one of this board's characters.
  keys::peopleClickID.Set(prefs, keys::peopleClickID.fallback);
  keys::peopleClickName.Set(prefs, std::string(keys::peopleClickName.fallback));
  keys::destroyID.Set(prefs, keys::destroyID.fallback);

  const int32_t pairs = x * y;
  // Two characters for each pair: x = 20 and y = 7 give 140 pairs, so 280 characters in 14 rows of
  // 20. A product of zero or less leaves the board empty.
  const size_t count = pairs > 0 ? 2 * static_cast<size_t>(pairs) : 0;
  std::vector<Item> items;
  std::vector<ItemitemsTransform> places;
  items.reserve(count);
  places.reserve(count);
  // Read once before the loop: transformN moves on to each new copy below, while dx and dy stay
  // relative to the starting point.
  const engine::Vec3 origin = transformN->WorldPosition();
  engine::Random& random = world().random();
  int32_t column = 0;
  float dx = 0, dy = 0;
  for (int32_t pair = 0; pair < pairs; ++pair) {
    const int b = random.Range(0, static_cast<int>(body.size()));
    const int f = random.Range(0, static_cast<int>(face.size()));
    const int h = random.Range(0, static_cast<int>(hair.size()));
    const int k = random.Range(0, static_cast<int>(kit.size()));
    const std::string name = LookName(b, f, h, k);
    // The template itself is dressed before it is copied, so both twins come out with the same
    // four pictures.
    Wear(cbody, body[b]);
    Wear(cface, face[f]);
    Wear(chair, hair[h]);
    Wear(ckit, kit[k]);
    for (const float across : {dx, dx + xPadding}) {
      engine::Object& twin = CreateTwin(name, {origin.x + across, origin.y + dy});
      items.push_back({random.Range(100000, 999999), &twin});
      places.push_back({{twin.WorldPosition().x, twin.WorldPosition().y}});
      transformN = &twin;
    }
    column += 2;
    // The row ends only when column equals x exactly, after ten pairs for x = 20. Since column
    // grows by two, an odd x would never be met and the whole board would run on in one row.
    if (column == x) {
      column = 0;
      dx = 0;
      dy -= yPadding;
    } else {
      dx += 2 * xPadding;
    }
  }
  world().log().Write("items " + std::to_string(count));
  // Only the characters are sorted; places keeps its creation order. The character with the
  // largest key therefore takes the first grid position.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.count > b.count; });
  for (size_t entry = 0; entry < items.size(); ++entry)
    items[entry].obj->SetWorldPosition({places[entry].Position.x, places[entry].Position.y, 0});
}

// The name has to be the same for both twins, since RandomPeople compares names to recognise a
// pair.
engine::Object& RandomSample::CreateTwin(const std::string& name, engine::Vec2 at) {
  engine::Object& twin = world().Instantiate(*main, *wrap);
  twin.name = name;
  twin.SetWorldPosition({at.x, at.y, 0});
  return twin;
}

void RandomSample::Describe(engine::Describer<RandomSample>& d) {
  d.Field("cbody", &RandomSample::cbody)
      .Field("cface", &RandomSample::cface)
      .Field("chair", &RandomSample::chair)
      .Field("ckit", &RandomSample::ckit)
      .Field("main", &RandomSample::main)
      .Field("wrap", &RandomSample::wrap)
      .Field("body", &RandomSample::body)
      .Field("face", &RandomSample::face)
      .Field("hair", &RandomSample::hair)
      .Field("kit", &RandomSample::kit)
      .Field("x", &RandomSample::x)
      .Field("y", &RandomSample::y)
      .Field("xPadding", &RandomSample::xPadding)
      .Field("yPadding", &RandomSample::yPadding)
      .Field("transformN", &RandomSample::transformN)
      .Operation("RandomizeCharacter", &RandomSample::RandomizeCharacter);
}
