#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

namespace engine {
class Image;
class Object;
class Sprite;
}  // namespace engine

// The pair board: composes characters from four layers of pictures, lays out each one twice on
// a grid, then shuffles them over the grid positions by a random key, so that twins no longer
// stand side by side. The taps are RandomPeople's.
class RandomSample : public engine::Component {
 public:
  // A character with its random sort key.
  struct Item {
    int32_t count = 0;
    engine::Object* obj = nullptr;
  };
  // One grid position.
  struct ItemitemsTransform {
    engine::Vec2 Position;
  };

  engine::Image* cbody = nullptr;  // the four layers inside the character template
  engine::Image* cface = nullptr;
  engine::Image* chair = nullptr;
  engine::Image* ckit = nullptr;
  engine::Object* main = nullptr;  // the character template
  engine::Object* wrap = nullptr;  // parent of the copies
  std::vector<engine::Sprite*> body;
  std::vector<engine::Sprite*> face;
  std::vector<engine::Sprite*> hair;
  std::vector<engine::Sprite*> kit;
  int32_t x = 20;  // characters per row; even, since a row takes them two at a time
  int32_t y = 7;   // the board holds x * y pairs in 2 * y rows
  float xPadding = 240;
  float yPadding = 420;
  // The grid starts here; after a build it is the last character created, so that a second
  // build lays its board out from there.
  engine::Object* transformN = nullptr;

  void RandomizeCharacter();

  // The name of a look: its four layer indices joined with "-", so that two different looks
  // (1, 12, 3, 4 and 11, 2, 3, 4) never share a name and never count as a pair.
  static std::string LookName(int bodyIndex, int faceIndex, int hairIndex, int kitIndex);

  static void Describe(engine::Describer<RandomSample>& d);

 private:
  engine::Object& CreateTwin(const std::string& name, engine::Vec2 at);
};
