/*
 * Maps a world shape's name to its kind and describes its fields to the registry. Both the lookup
 * and the field check go through one name table, so a name that passes the check has a kind.
 */
#include "engine/render/WorldShape.h"

#include <fmt/format.h>

#include <array>
#include <optional>

#include "engine/render/Sprite.h"

namespace engine {

namespace {
constexpr std::array<std::pair<std::string_view, WorldShapeKind>, 4> kNames{{{"box", WorldShapeKind::Box},
                                                                             {"sphere", WorldShapeKind::Sphere},
                                                                             {"capsule", WorldShapeKind::Capsule},
                                                                             {"quad", WorldShapeKind::Quad}}};

std::optional<WorldShapeKind> Named(std::string_view name) {
  for (const auto& [n, kind] : kNames)
    if (n == name) return kind;
  return std::nullopt;
}
}  // namespace

// The name is looked up at each call, so a changed `shape` takes effect at once; an unknown one
// counts as a box.
WorldShapeKind WorldShape::kind() const { return Named(shape).value_or(WorldShapeKind::Box); }

void WorldShape::Describe(Describer<WorldShape>& d) {
  d.Field("shape", &WorldShape::shape)
      .Field("size", &WorldShape::size)
      .Field("center", &WorldShape::center)
      .Field("color", &WorldShape::color)
      .Field("sprite", &WorldShape::sprite)
      .Field("shaded", &WorldShape::shaded)
      .Check([](const WorldShape& s) {
        // Names match exactly, case included: "Box" is refused.
        if (!Named(s.shape))
          throw FieldValueError("shape", fmt::format("\"{}\" is not a shape (box, sphere, capsule or quad)", s.shape));
      });
}

}  // namespace engine
