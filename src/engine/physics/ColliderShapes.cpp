// The Describe of each collider shape, with the checks that turn a shape of no size into a scene
// error instead of a body that falls through everything.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxListCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
void RequirePositive(const char* field, float value) {
  // The negated test also catches NaN, for which `value > 0` is false; `value <= 0` would let it
  // through.
  if (!(value > 0)) throw FieldValueError(field, fmt::format("must be above zero, found {}", value));
}
// `which` goes in front of the message to say which of several shapes is at fault; a collider with
// a single shape leaves it empty.
void RequireSize(const char* field, Vec3 size, std::string_view which = "") {
  if (!(size.x > 0 && size.y > 0 && size.z > 0))
    throw FieldValueError(field, fmt::format("{}every edge must be above zero, found [{}, {}, {}]{}", which, size.x,
                                             size.y, size.z, size == Vec3{} ? " (no size given)" : ""));
}
}  // namespace

void BoxCollider::Describe(Describer<BoxCollider>& d) {
  d.Field("size", &BoxCollider::size).Check([](const BoxCollider& c) { RequireSize("size", c.size); });
}

void SphereCollider::Describe(Describer<SphereCollider>& d) {
  d.Field("radius", &SphereCollider::radius).Check([](const SphereCollider& c) {
    RequirePositive("radius", c.radius);
  });
}

void CapsuleCollider::Describe(Describer<CapsuleCollider>& d) {
  d.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("rotation", &CapsuleCollider::rotation)
      .Check([](const CapsuleCollider& c) {
        // Checked first, so that the height test below compares against a radius known to be
        // positive.
        RequirePositive("radius", c.radius);
        // Equality passes: radius 0.5 with height 1 has a straight part of 0, a ball. For a
        // shorter one CompoundSink::Capsule would clamp that part to 0, making the shape longer
        // than its `height`.
        if (c.height < 2 * c.radius)
          throw FieldValueError(
              "height", fmt::format("must be at least twice the radius ({}), found {}", 2 * c.radius, c.height));
      });
}

void FieldTraits<ColliderBox>::Load(ColliderBox& out, const nlohmann::json& v, FieldLoader& l) {
  if (!v.is_object()) detail::WrongKind(l, kind, v);
  // Clears what `out` held, so a key left out does not keep an old value; a box without "size" is
  // then caught by the check in BoxListCollider::Describe.
  out = {};
  for (const auto& [key, value] : v.items()) {
    if (key == "center")
      FieldTraits<Vec3>::Load(out.center, value, l);
    else if (key == "size")
      FieldTraits<Vec3>::Load(out.size, value, l);
    else if (key == "rotation")
      FieldTraits<Vec3>::Load(out.rotation, value, l);
    else
      l.Fail(fmt::format("a box has \"center\", \"size\" and \"rotation\", found \"{}\"", key));
  }
}

void BoxListCollider::AddShapes(ShapeSink& sink) const {
  // Each box turns about its own centre, and `center` only shifts it: (0, 1, 0) with a box at (0,
  // 0.5, 2) gives (0, 1.5, 2).
  for (const ColliderBox& box : boxes) sink.Box(center + box.center, Quat::Euler(box.rotation), box.size);
}

void BoxListCollider::Describe(Describer<BoxListCollider>& d) {
  d.Field("boxes", &BoxListCollider::boxes).Check([](const BoxListCollider& c) {
    if (c.boxes.empty()) throw FieldValueError("boxes", "a list of at least one box");
    // Boxes count from 0 in the message: a flat second box reads "box 1: every edge must be above
    // zero, found [2, 0, 4]".
    for (size_t i = 0; i < c.boxes.size(); ++i) RequireSize("boxes", c.boxes[i].size, fmt::format("box {}: ", i));
  });
}

}  // namespace engine
