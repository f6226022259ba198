#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;
class Text;

// The layout check of a built scene, run by the scene check on every scene of the build list:
//   - every text fits its rect at each text it can show (its own, its `longest`, and what the
//     text source adds: a language table's translations), and is no smaller than `minFontSize`
//     once drawn (a text that shrinks to fit counts at its shrunk size), at `textScale`;
//   - no two controls cover part of each other by mistake. Controls are compared when they are
//     drawn over each other and shown together as the scene file has them: on screen-space
//     canvases of any sorting order, or on world-space canvases of one layer, and under the
//     same nearest object the file starts hidden (a panel, one of two looks). One rect inside another is a
//     control on its backdrop; a child over its parent and pictures layered into one picture
//     are meant; a text or a control taking the pointer partly covered is a fault.
// Each problem is one line naming the scene, the object's path and what is wrong.
struct LayoutCheck {
  // The size in canvas units a text's block takes for `shown` laid out at `size`: wrapped at its
  // rect's width when it wraps, one line when it shrinks to fit.
  std::function<Vec2(const Text& text, Vec2 rect, const std::string& shown, float size)> measure;
  // What a text can show; by default its own text and its `longest`.
  std::function<std::vector<std::string>(const Object& object, const Text& text)> shownTexts;
  // About 14 pixels on a phone 540 pixels wide.
  float minFontSize = 28;
  // The player's text size the texts are checked at (Text::sizeScale): each is asked this much
  // larger and fitted into its rect as the renderer fits it (engine::FitText).
  float textScale = 1;

  void Check(const Object& sceneRoot, const std::string& sceneName, std::vector<std::string>& problems) const;

  static std::vector<std::string> OwnTexts(const Object& object, const Text& text);
};

}  // namespace engine
