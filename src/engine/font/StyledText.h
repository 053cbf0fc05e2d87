// A text with its tags taken out, and what they said about each remaining UTF-16 unit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {

// What decides the room that a character takes.
struct Letterform {
  float size = 0;  // from a size or quad tag; 0 for the size of the text
  bool bold = false;
  bool italic = false;
  bool quad = false;
  bool operator==(const Letterform&) const = default;
};

// An inline picture. It stands in the plain text as one U+FFFC.
struct InlineQuad {
  int unit = 0;
  Rect uv;
};

struct StyledText {
  // Tags are b, i, size, color, material and quad; anything else between angle brackets is ordinary text. A tag
  // that is never closed lasts to the end. `base` is the form outside all tags.
  void Parse(std::string_view utf8, bool read_tags, Letterform base);

  std::u16string plain;
  // These three run parallel to `plain`.
  std::vector<Letterform> forms;
  std::vector<std::optional<Pixel>> colors;
  std::vector<int> source_index;

  std::vector<InlineQuad> quads;
  int source_length = 0;
};

}  // namespace engine
