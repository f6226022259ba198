/*
 * Registers the UI component types, each under a string equal to its class name. The strings are
 * separate from the C++ names, so renaming a class leaves its registered name as it was until the
 * string is edited too.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/BackKeyScene.h"
#include "engine/ui/SceneSwitch.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes(Registry& registry) {
  registry.Register<Text>("Text");
  registry.Register<Image>("Image");
  registry.Register<Slider>("Slider");
  registry.Register<Button>("Button");
  registry.Register<Dropdown>("Dropdown");
  registry.Register<PointerEvents>("PointerEvents");
  registry.Register<Canvas>("Canvas");
  registry.Register<SceneSwitch>("SceneSwitch");
  registry.Register<BackKeyScene>("BackKeyScene");
}

}  // namespace engine
