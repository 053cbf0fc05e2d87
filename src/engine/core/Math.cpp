/*
 * Works out the geometry and colour parsing too long for the header. Affine keeps its axes as
 * columns, and From, Bounds and Inverse all rely on that layout.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {

float Length(Vec2 vector) { return std::hypot(vector.x, vector.y); }

// Rectangles that do not meet give a min beyond the max, which IsEmpty reports as empty.
Rect Rect::Intersection(const Rect& other) const {
  return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
          {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  const size_t digits = text.size() == 3 || text.size() == 4 ? 1 : 2;
  if (digits == 2 && (text.size() < 6 || text.size() > 8)) return std::nullopt;
  // Seven digits are red, green and blue with a stray digit, opaque, as the rich text reads them.
  if (text.size() == 7 && !std::isxdigit(static_cast<unsigned char>(text.back()))) return std::nullopt;
  const size_t used = text.size() == 7 ? 6 : text.size();

  // Alpha stays at 255 when the text has only three or six digits.
  std::array<unsigned char, 4> channels{255, 255, 255, 255};
  for (size_t i = 0; i * digits < used; ++i) {
    const char* first = text.data() + i * digits;
    // Parsing stops at the first character that is not a hex digit, so a pointer short of the end
    // means bad text.
    if (std::from_chars(first, first + digits, channels[i], 16).ptr != first + digits) return std::nullopt;
    // Doubles the digit: 8 becomes 0x88, or 136, and f becomes 255.
    if (digits == 1) channels[i] *= 0x11;
  }
  return FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
  // Keeps the off-axis terms exactly zero when there is no turn.
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
  const float sine = std::sin(degrees * PI / 180);
  const float cosine = std::cos(degrees * PI / 180);
  return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
}

// Moves the centre and adds up how far each axis reaches, with absolute values so that mirroring
// cannot shrink the box. A 4 by 2 rectangle turned 90 degrees has a reach of 1 and 2, so its
// bounds are 2 by 4.
Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 center = Point(rect.Center());
  const float half_width = std::abs(rect.Width()) / 2;
  const float half_height = std::abs(rect.Height()) / 2;
  const Vec2 reach{std::abs(x.x) * half_width + std::abs(y.x) * half_height,
                   std::abs(x.y) * half_width + std::abs(y.y) * half_height};
  return {center - reach, center + reach};
}

Affine Affine::Inverse() const {
  const float determinant = x.x * y.y - y.x * x.y;
  if (determinant == 0) return {{0, 0}, {0, 0}, {0, 0}};
  Affine inverse{Vec2{y.y, -x.y} / determinant, Vec2{-y.x, x.x} / determinant, {0, 0}};
  // Needs the inverted axes set just above: it carries the old origin back through them, so that
  // it lands on zero.
  inverse.origin = -inverse.Direction(origin);
  return inverse;
}

}  // namespace engine
