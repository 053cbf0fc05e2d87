// Every glyph that is on show, rasterised at the size it has on the display, in one sheet shared by all fonts.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/font/Font.h"
#include "engine/render/GlyphSheet.h"

namespace engine {

class GlyphAtlas {
 public:
  // Larger text is magnified.
  static constexpr float MAX_PIXEL_SIZE = 256;

  struct Glyph {
    Rect pixels;  // from the pen, y up; empty when there is nothing to draw
    Rect texels;  // `min` belongs to the bottom left corner of `pixels`
  };

  static GlyphAtlas& Shared();

  // `shift`, from 0 to 1, is how far right of a whole pixel the pen stands.
  const Glyph& Get(const StyledFace& face, uint32_t index, float pixel_size, float shift);

  // Call before using the sheet. On the first call of a frame, while no draw list yet points into it, a sheet that
  // has grown crowded starts afresh.
  void MakeRoom();
  void Clear();

  GlyphSheet& Sheet() { return sheet_; }
  // Glyphs got under another generation are void.
  uint64_t Generation() const { return sheet_.Generation(); }
  // After the sheet has started afresh. Text widgets notice by themselves.
  Signal<> rebuilt;

 private:
  struct Key {
    uint32_t face;
    uint32_t index;
    uint32_t size;  // in 64ths of a pixel, as is the shift
    uint8_t shift;
    bool embolden;
    bool slant;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };

  Glyph Rasterise(FontFace& face, const Key& key);

  GlyphSheet sheet_;
  std::unordered_map<Key, Glyph, KeyHash> glyphs_;
  uint64_t frame_ = 0;
};

}  // namespace engine
