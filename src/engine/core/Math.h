// Vectors, rectangles, colours and the few numeric helpers that everything shares.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

inline constexpr float PI = 3.14159265358979f;

constexpr float Clamp01(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

// `t` is held to 0..1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

float Length(Vec2 vector);

// Axis-aligned, with y up: `min` is the bottom left corner.
struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  static Rect FromSize(Vec2 min, Vec2 size) { return {min, min + size}; }

  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  bool Overlaps(const Rect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  Rect Intersection(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

// Channels from 0 to 1, not premultiplied.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // RGB, RGBA, RRGGBB or RRGGBBAA, with or without a leading '#'; RRGGBB and one more digit reads as RRGGBB.
  static std::optional<Color> FromHex(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color BLACK{0, 0, 0, 1};
inline constexpr Color CLEAR{0, 0, 0, 0};

// A 2D transform: where the two axes and the origin go.
struct Affine {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 origin{0, 0};

  // Scales, then turns anticlockwise, then moves.
  static Affine From(Vec2 position, float degrees, Vec2 scale);

  Vec2 Direction(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
  Vec2 Point(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
  Rect Bounds(const Rect& rect) const;
  // A transform that has collapsed to a line or a point inverts to one that sends everything to the origin.
  Affine Inverse() const;
  Affine operator*(const Affine& inner) const { return {Direction(inner.x), Direction(inner.y), Point(inner.origin)}; }
  bool operator==(const Affine&) const = default;
};

}  // namespace engine
