// The renderer's shader programs, each compiled when it is first needed.
#pragma once

#include <GLES3/gl3.h>

#include <compare>
#include <map>

#include "engine/render/Shading.h"

namespace engine {

// Vertex attribute locations and texture units, as the shaders number them.
enum Attribute : GLuint { ATTRIBUTE_POSITION, ATTRIBUTE_UV, ATTRIBUTE_UV1, ATTRIBUTE_COLOR, ATTRIBUTE_IS_GLYPH };
enum TextureUnit : GLint { UNIT_PICTURE, UNIT_GLYPHS };

struct Program {
  GLuint id = 0;  // 0 when it did not compile
  GLint to_clip = -1;
  GLint glyph_texel = -1;
  GLint values = -1;
};

class Programs {
 public:
  // A program holds only what its batch uses, because software drawing pays for every branch.
  struct Features {
    bool picture = false;
    bool shapes = false;
    bool glyphs = false;
    Effect effect = Effect::None;
    auto operator<=>(const Features&) const = default;
  };

  Programs() = default;
  Programs(const Programs&) = delete;
  Programs& operator=(const Programs&) = delete;
  ~Programs();

  const Program& For(const Features& features);
  // Covers the target with three vertices that need no attributes; `values.xy` is the distance between taps.
  const Program& ForBlur();

 private:
  std::map<Features, Program> programs_;
  Program blur_;
};

}  // namespace engine
