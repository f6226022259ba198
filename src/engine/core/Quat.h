#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace engine {

// A rotation in 3D. Euler angles are degrees, applied about z, then x, then y (R = Ry·Rx·Rz), so
// an object turned only about z is the canvas rotation the 2D controls use.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat AxisAngle(Vec3 axis, float degrees) {
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
  }
  static Quat Euler(Vec3 degrees) {
    if (degrees.x == 0 && degrees.y == 0) return degrees.z == 0 ? Quat{} : AxisAngle({0, 0, 1}, degrees.z);
    return AxisAngle({0, 1, 0}, degrees.y) * AxisAngle({1, 0, 0}, degrees.x) * AxisAngle({0, 0, 1}, degrees.z);
  }
  // Back to Euler degrees (x within ±90).
  Vec3 ToEuler() const {
    constexpr float deg = 180.0f / std::numbers::pi_v<float>;
    const float sinX = std::clamp(2 * (w * x - y * z), -1.0f, 1.0f);
    const float ex = std::asin(sinX);
    float ey, ez;
    if (std::abs(sinX) > 0.9999f) {  // straight up or down: z folds into y
      ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
      ez = 0;
    } else {
      ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
      ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    }
    return {ex * deg, ey * deg, ez * deg};
  }

  Quat Inverse() const { return {-x, -y, -z, w}; }
  friend Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  Vec3 Rotate(Vec3 v) const {
    // v + 2w(q × v) + 2 q × (q × v)
    const Vec3 q{x, y, z};
    const Vec3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
  }
  static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
};

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace engine
