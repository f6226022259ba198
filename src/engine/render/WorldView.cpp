/*
 * Projects 3D shapes and particles onto the canvas as flat draw items. AddWorldView builds a
 * Projector from the camera, then a Painter appends items one shape or particle system at a time,
 * with polygon points going to arrays shared by the whole list. There is no depth test per pixel:
 * each item has one depth in the scratch, and Finish sorts by it and moves the new items to the
 * front. Finish has to come last, and the depths must stay in step with the items added since the
 * Painter was built.
 */
#include "engine/render/WorldView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/WorldShape.h"

namespace engine {

namespace {

constexpr int kRoundSegments = 10;  // per half of a capsule's outline

// The light comes from the upper left, in front: faces turned to it are brighter.
const Vec3 kLight = [] {
  const Vec3 l{-0.35f, 0.8f, -0.5f};
  // Unit length makes the dot product in Lit a plain cosine.
  return l * (1.0f / l.Length());
}();

Color Lit(Color base, Vec3 normal, bool shaded) {
  if (!shaded) return base;
  // Brightness runs from 0.55 for faces turned away to 1 for a face straight at the light. An
  // upright top face has a cosine of about 0.8 and gets about 0.91. Alpha is left alone.
  const float light = 0.55f + 0.45f * std::max(0.0f, Dot(normal, kLight));
  return {base.r * light, base.g * light, base.b * light, base.a};
}

// Turns world points into camera space, where z is the depth along the view, and from there into
// canvas units. The camera's pose is read once, so a Projector holds for one view only.
class Projector {
 public:
  explicit Projector(const Camera& camera) : _camera(camera), _pose(WorldPose(camera.object())) {
    _back = _pose.rotation.Inverse();
    // Half the field of view, from degrees to radians.
    const float half = camera.fieldOfView * std::numbers::pi_v<float> / 360.0f;
    // The distance at which one world unit covers one canvas unit. The angle spans the canvas
    // height: 60 degrees give 960 / tan(30), about 1663, so a unit at depth 10 is about 166 canvas
    // units.
    _focal = kCanvasHeight / 2 / std::tan(half);
  }

  Vec3 ToCamera(Vec3 world) const { return _back.Rotate(world - _pose.position); }
  bool perspective() const { return _camera.perspective; }
  // Clip distances count only in perspective; an orthographic camera drops nothing by depth.
  bool Visible(Vec3 local) const {
    return !_camera.perspective || (local.z >= _camera.nearClip && local.z <= _camera.farClip);
  }
  // Canvas units per world unit. Perspective divides by the depth, so callers first make sure it
  // is in front of the camera.
  float PixelsPerUnit(float depth) const { return _camera.perspective ? _focal / depth : _camera.zoom; }
  Vec2 ToCanvas(Vec3 local) const {
    const float s = PixelsPerUnit(local.z);
    return {kCanvasWidth / 2 + local.x * s, kCanvasHeight / 2 + local.y * s};
  }
  // Faces turned away from the camera are not drawn.
  bool Faces(Vec3 worldNormal, Vec3 worldPoint) const {
    // Orthographic rays are all parallel to the view direction; in perspective the ray runs from
    // the camera to the point, so the same normal can face the camera at one place and not at
    // another.
    if (!_camera.perspective) return Dot(worldNormal, _pose.Forward()) < 0;
    return Dot(worldNormal, worldPoint - _pose.position) < 0;
  }

 private:
  const Camera& _camera;
  Pose _pose;
  Quat _back;
  float _focal = 1;
};

// Adds the world's items after the list's own, then moves them in front.
class Painter {
 public:
  // Remembers where the world's items begin. The depth at index i belongs to the item at _first +
  // i, which is why old depths are cleared here.
  Painter(const Projector& view, DrawList& out) : _view(view), _out(out), _first(out.items.size()) {
    _out.scratch.depths.clear();
  }

  void Add(const WorldShape& shape) {
    const Pose pose = WorldPose(shape.object());
    // Spares the per-shape work; what passes is still tested again in Push.
    if (OffCanvas(shape, pose)) return;
    switch (shape.kind()) {
      case WorldShapeKind::Box:
        Box(shape, pose);
        break;
      case WorldShapeKind::Sphere:
        Sphere(shape, pose);
        break;
      case WorldShapeKind::Capsule:
        Capsule(shape, pose);
        break;
      case WorldShapeKind::Quad:
        Quad(shape, pose);
        break;
    }
  }

  void Add(const ParticleSystem& system) {
    for (const ParticleSystem::Particle& p : system.particles()) {
      const Vec3 local = _view.ToCamera(p.position);
      if (!_view.Visible(local)) continue;
      // Scaled by the particle's own depth, so particles of one system shrink with distance and
      // sort separately.
      const float across = system.SizeAt(p) * _view.PixelsPerUnit(local.z);
      DrawItem item;
      item.kind = system.sprite ? DrawKind::Sprite : DrawKind::Shape;
      item.sprite = system.sprite;
      item.shape = ImageShape::Circle;
      item.center = _view.ToCanvas(local);
      item.size = {across, across};
      item.color = system.ColorAt(p);
      Push(system.object(), item, local.z);
    }
  }

  // Farthest first, in front of what the list already holds.
  void Finish() {
    DrawScratch& scratch = _out.scratch;
    scratch.order.clear();
    // Negated so that ascending keys run from far to near: depths 2, 9 and 5 give -2, -9 and -5,
    // drawn as 9, 5, 2.
    for (size_t i = 0; i < scratch.depths.size(); ++i) scratch.order.emplace_back(-scratch.depths[i], i);
    scratch.SortItems(_out.items, _first);
    // With A and B already listed and X and Y new, A B X Y becomes X Y A B. Both groups keep their
    // order, and polygons still find their points, since those are not moved.
    std::rotate(_out.items.begin(), _out.items.begin() + static_cast<std::ptrdiff_t>(_first), _out.items.end());
  }

 private:
  float Largest(const Pose& pose) const {
    return std::max({std::abs(pose.scale.x), std::abs(pose.scale.y), std::abs(pose.scale.z)});
  }

  void Box(const WorldShape& shape, const Pose& pose) {
    const Vec3 h = shape.size * 0.5f;
    // Each face: its outward axis and four corners, in order around it.
    struct Face {
      Vec3 normal;
      std::array<Vec3, 4> corners;
    };
    const std::array<Face, 6> faces{{
        {{1, 0, 0}, {{{h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}}}},
        {{-1, 0, 0}, {{{-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}}}},
        {{0, 1, 0}, {{{-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}}}},
        {{0, -1, 0}, {{{-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}}}},
        {{0, 0, 1}, {{{h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}}}},
        {{0, 0, -1}, {{{-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}}}},
    }};
    for (const Face& face : faces) {
      const Vec3 normal = pose.rotation.Rotate(face.normal);
      // The face's centre: its normal times the half size along that axis. With half sizes 1, 2, 3
      // the downward face gives (0, -2, 0); without the absolute value it would land on the
      // opposite face.
      const Vec3 middle = pose.ToWorld(shape.center + face.normal * std::abs(Dot(face.normal, h)));
      if (!_view.Faces(normal, middle)) continue;
      std::array<Vec3, 4> corners;
      for (size_t i = 0; i < 4; ++i) corners[i] = pose.ToWorld(shape.center + face.corners[i]);
      Polygon(shape, corners, Lit(shape.color, normal, shape.shaded), nullptr);
    }
  }

  void Sphere(const WorldShape& shape, const Pose& pose) {
    const Vec3 local = _view.ToCamera(pose.ToWorld(shape.center));
    if (!_view.Visible(local)) return;
    // A disc has one diameter, so an uneven scale counts by its largest axis.
    const float across = shape.size.x * Largest(pose) * _view.PixelsPerUnit(local.z);
    DrawItem item;
    item.kind = DrawKind::Shape;
    item.shape = ImageShape::Circle;
    item.center = _view.ToCanvas(local);
    item.size = {across, across};
    item.color = shape.color;
    Push(shape.object(), item, local.z);
  }

  void Capsule(const WorldShape& shape, const Pose& pose) {
    const float radius = shape.size.x / 2;
    // Distance from the middle to each cap's centre. Size 1 x 3 gives radius 0.5 and reach 1; a
    // capsule no longer than it is wide has reach 0 and becomes a disc.
    const float reach = std::max(0.0f, shape.size.y / 2 - radius);
    const Vec3 a = _view.ToCamera(pose.ToWorld(shape.center + Vec3{0, -reach, 0}));
    const Vec3 b = _view.ToCamera(pose.ToWorld(shape.center + Vec3{0, reach, 0}));
    if (!_view.Visible(a) || !_view.Visible(b)) return;
    const float depth = (a.z + b.z) / 2;
    // Both caps share the radius at the mean depth, so the outline does not taper in perspective.
    const float r = radius * std::max(std::abs(pose.scale.x), std::abs(pose.scale.z)) * _view.PixelsPerUnit(depth);
    const Vec2 pa = _view.ToCanvas(a), pb = _view.ToCanvas(b);
    const Vec2 d = pb - pa;
    const float length = d.Length();
    // Seen end-on, the caps fall on one point and have no direction; a fixed axis then lets the
    // two half circles close into a full one.
    const Vec2 u = length > 1e-3f ? d * (1.0f / length) : Vec2{1, 0};
    const Vec2 side{-u.y, u.x};
    const uint32_t first = static_cast<uint32_t>(_out.points.size());
    auto arc = [&](Vec2 around, float from) {
      for (int i = 0; i <= kRoundSegments; ++i) {
        const float t = from + std::numbers::pi_v<float> * static_cast<float>(i) / kRoundSegments;
        AddPoint(around + (u * std::cos(t) + side * std::sin(t)) * r, {});
      }
    };
    // The first half circle runs from -side through u to +side around one end, the second from
    // +side back to -side around the other. Their ends join as the capsule's straight sides.
    arc(pb, -std::numbers::pi_v<float> / 2);
    arc(pa, std::numbers::pi_v<float> / 2);
    PushPolygon(shape, first, shape.color, nullptr, depth);
  }

  void Quad(const WorldShape& shape, const Pose& pose) {
    const Vec3 h = shape.size * 0.5f;
    // Top left, top right, bottom right, bottom left, matching the order of kUv. No facing test
    // follows, so a quad shows from behind too.
    const std::array<Vec3, 4> corners{
        pose.ToWorld(shape.center + Vec3{-h.x, h.y, 0}), pose.ToWorld(shape.center + Vec3{h.x, h.y, 0}),
        pose.ToWorld(shape.center + Vec3{h.x, -h.y, 0}), pose.ToWorld(shape.center + Vec3{-h.x, -h.y, 0})};
    Polygon(shape, corners, shape.color, shape.sprite);
  }

  void Polygon(const WorldShape& shape, const std::array<Vec3, 4>& corners, Color color, const Sprite* sprite) {
    static constexpr std::array<Vec2, 4> kUv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    std::array<Vec3, 4> local;
    float depth = 0;
    for (size_t i = 0; i < 4; ++i) {
      local[i] = _view.ToCamera(corners[i]);
      // One corner outside the clip range drops the whole polygon; it is not cut at the plane. No
      // points have been added yet, so nothing needs undoing.
      if (!_view.Visible(local[i])) return;
      depth += local[i].z / 4;
    }
    const uint32_t first = static_cast<uint32_t>(_out.points.size());
    for (size_t i = 0; i < 4; ++i) AddPoint(_view.ToCanvas(local[i]), kUv[i]);
    PushPolygon(shape, first, color, sprite, depth);
  }

  // Points and uvs grow together, as one index serves both.
  void AddPoint(Vec2 at, Vec2 uv) {
    _out.points.push_back(at);
    _out.uvs.push_back(uv);
  }

  void PushPolygon(const WorldShape& shape, uint32_t first, Color color, const Sprite* sprite, float depth) {
    DrawItem item;
    item.kind = DrawKind::Polygon;
    item.firstPoint = first;
    item.pointCount = static_cast<uint32_t>(_out.points.size()) - first;
    item.color = color;
    item.sprite = sprite;
    // The bounding box gives the item the centre and size that Push tests against the canvas.
    Vec2 low = _out.points[first], high = low;
    for (uint32_t i = first; i < first + item.pointCount; ++i) {
      low = {std::min(low.x, _out.points[i].x), std::min(low.y, _out.points[i].y)};
      high = {std::max(high.x, _out.points[i].x), std::max(high.y, _out.points[i].y)};
    }
    item.center = (low + high) * 0.5f;
    item.size = high - low;
    if (!Push(shape.object(), item, depth)) {
      // A refused item must not leave its points behind. They are the last ones added, so cutting
      // back to `first` removes exactly these.
      _out.points.resize(first);
      _out.uvs.resize(first);
    }
  }

  // A landscape stretches far beyond the screen: what falls wholly off it is left out.
  static bool OnCanvas(Vec2 center, Vec2 half) {
    return center.x + half.x >= 0 && center.x - half.x <= kCanvasWidth && center.y + half.y >= 0 &&
           center.y - half.y <= kCanvasHeight;
  }

  // The ball around a shape, when all of it is in front of the camera, tells cheaply that none
  // of the shape can reach the screen, before its faces are worked out.
  bool OffCanvas(const WorldShape& shape, const Pose& pose) const {
    // Half the diagonal of the scaled size: a unit cube gives about 0.87.
    const float radius = (shape.size * (0.5f * Largest(pose))).Length();
    const Vec3 local = _view.ToCamera(pose.ToWorld(shape.center));
    const float nearest = local.z - radius;
    // A ball reaching the camera has no usable scale at its nearest point, so the shape goes on to
    // its own tests.
    if (_view.perspective() && nearest <= 0) return false;
    // The nearest depth has the largest scale within the ball, so the reach is taken there.
    const float reach = radius * _view.PixelsPerUnit(nearest);
    return !OnCanvas(_view.ToCanvas(local), {reach, reach});
  }

  bool Push(const Object& source, DrawItem& item, float depth) {
    // Fully transparent, empty and off-canvas items are refused, and the caller learns it from the
    // result.
    if (item.color.a <= 0 || item.size.x <= 0 || item.size.y <= 0 || !OnCanvas(item.center, item.size * 0.5f))
      return false;
    item.source = &source;
    item.layer = std::numeric_limits<int>::min();
    _out.items.push_back(item);
    // Added only together with an item, or Finish would pair depths with the wrong ones.
    _out.scratch.depths.push_back(depth);
    return true;
  }

  const Projector& _view;
  DrawList& _out;
  size_t _first;  // of the world's items
};

}  // namespace

void AddWorldView(const Camera& camera, std::span<const WorldShape* const> shapes,
                  std::span<const ParticleSystem* const> particles, DrawList& out) {
  if (shapes.empty() && particles.empty()) return;
  const Projector view(camera);
  Painter painter(view, out);
  // The order of these loops does not decide what covers what: Finish sorts shapes and particles
  // together by depth.
  for (const WorldShape* shape : shapes) painter.Add(*shape);
  for (const ParticleSystem* system : particles) painter.Add(*system);
  painter.Finish();
}

}  // namespace engine
