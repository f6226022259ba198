/*
 * Walks the scene's object tree once and appends a line to the caller's list for each fault it
 * finds in a tutorial or a hint. Both rects of an overlap test are brought to canvas units through
 * the same view first, so a note and a control in different spaces can be compared. The scene
 * itself is only read.
 */
#include "app/TutorialCheck.h"

#include <cmath>
#include <functional>

#include "engine/core/Object.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/SceneWalk.h"
#include "screens/Tutorial.h"
#include "screens/TutorialHint.h"

namespace app {
namespace {

// The comparison is strict, so rects that merely touch do not overlap: halves of 50 and 30 with
// centres 80 apart give 80 < 80, which is false.
struct CanvasRect {
  engine::Vec2 centre, half;
  bool Overlaps(const CanvasRect& other) const {
    return std::abs(centre.x - other.centre.x) < half.x + other.half.x &&
           std::abs(centre.y - other.centre.y) < half.y + other.half.y;
  }
};

// Where an object's rect is drawn on the canvas once shown, in the scene's first view.
CanvasRect RectOf(const engine::Object& object, const engine::View& view) {
  const engine::Placement placement = engine::PlacementOf(object);
  const engine::Space space = engine::SpaceOf(object);
  const float scale = view.Scale(space.screenSpace);
  // The absolute values keep a mirrored object's half size positive; a negative one would shrink
  // the sum in Overlaps and hide a real overlap. A width of 200 at scale -0.5 and view scale 1
  // gives a half of 50.
  return {view.ToCanvas(placement.position, space.screenSpace),
          {object.size.x * std::abs(placement.scale.x) * scale / 2, object.size.y * std::abs(placement.scale.y) * scale / 2}};
}

// An object's path within the scene, as the other checks name it.
std::string Named(const engine::Object& object, const engine::Object& root) {
  // The prefix ends in a slash, so the root itself does not match and keeps its full path. Under a
  // root "Main", "Main/Hint/Note" becomes "Hint/Note".
  const std::string path = object.Path(), prefix = root.Path() + "/";
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

// Calls the visitor on an object before its children, starting with the root.
void Visit(const engine::Object& object, const std::function<void(const engine::Object&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) Visit(*child, visit);
}

}  // namespace

void CheckTutorial(const engine::Object& sceneRoot, const std::string& sceneName, std::vector<std::string>& problems) {
  const engine::View view = engine::ShownView(sceneRoot);
  Visit(sceneRoot, [&](const engine::Object& object) {
    if (const auto* tutorial = object.GetComponent<Tutorial>()) {
      // The position in this array is the step number that the problem prints, so the order must
      // stay that of the steps.
      const std::vector<engine::Object*>* steps[] = {&tutorial->step0, &tutorial->step1, &tutorial->step2,
                                                     &tutorial->step3, &tutorial->step4, &tutorial->step5,
                                                     &tutorial->step6, &tutorial->step7};
      // The second bound keeps the index inside the array when count is above 8; a count of zero
      // checks nothing.
      for (int step = 0; step < tutorial->count && step < 8; ++step)
        if (steps[step]->empty())
          problems.push_back(sceneName + ": " + Named(object, sceneRoot) + ": step " + std::to_string(step) + " shows no hint");
    }
    const auto* hint = object.GetComponent<TutorialHint>();
    if (!hint) return;
    // The note is dereferenced below, so a hint without one has to leave here. The return ends
    // only this object's visit; the walk goes on.
    if (!hint->note || hint->asks.empty()) {
      problems.push_back(sceneName + ": " + Named(object, sceneRoot) + ": a hint names its note and what its step asks for");
      return;
    }
    const CanvasRect note = RectOf(*hint->note, view);
    // Null entries are skipped, and each covered control gives a problem of its own.
    for (const engine::Object* asked : hint->asks)
      if (asked && note.Overlaps(RectOf(*asked, view)))
        problems.push_back(sceneName + ": " + Named(object, sceneRoot) + ": its note covers " + Named(*asked, sceneRoot) + ", which the step asks for");
  });
}

}  // namespace app
