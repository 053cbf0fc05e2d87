/*
 * Builds the OpenGL ES programs that draw widget batches, plus one that blurs a texture, and keeps
 * them until the cache is destroyed. Both kinds take one path: a preamble, a set of defines and a
 * source are compiled, linked, and the uniform locations recorded. The defines cut the widget
 * source down to one set of features, which is also the key that the result is stored under. A
 * graphics context must be current for building and for destruction.
 */
#include "engine/render/Programs.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// GLSL ES demands the #version line before everything else, so this is the first part of each
// shader. Fragment shaders have no default precision for floats and would not compile without one.
constexpr const char* PREAMBLE = "#version 300 es\nprecision highp float;\n";

// Every texture is stored top row first, while uv runs upwards.
constexpr const char* WIDGET_VERTEX = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec2 uv1;
layout(location = 3) in vec4 color;
layout(location = 4) in float is_glyph;
uniform vec4 to_clip;
uniform vec2 glyph_texel;
out vec2 at;
out vec2 place;
out vec4 tint;
flat out float glyph;
void main() {
  at = is_glyph > 0.5 ? uv * glyph_texel : vec2(uv.x, 1.0 - uv.y);
  place = uv1;
  tint = vec4(color.rgb * color.a, color.a);
  glyph = is_glyph;
  gl_Position = vec4(position * to_clip.xy + to_clip.zw, 0.0, 1.0);
})";

// Colours are premultiplied throughout.
constexpr const char* WIDGET_FRAGMENT = R"(
uniform sampler2D picture;
uniform sampler2D glyphs;
uniform vec4 values;
in vec2 at;
in vec2 place;
in vec4 tint;
flat in float glyph;
out vec4 result;
void main() {
  vec4 color = vec4(1.0);
#ifdef PICTURE
  // The bias keeps to the sharper mipmap until the picture has shrunk to half.
  color = texture(picture, at, -0.49);
#endif
#if defined(GLYPHS) && defined(SHAPES)
  color = mix(color, textureLod(glyphs, at, 0.0).rrrr, glyph);
#elif defined(GLYPHS)
  color = textureLod(glyphs, at, 0.0).rrrr;
#endif
  color *= tint;
#if defined(WIPE)
  color *= smoothstep(0.0, 1.0, dot(place, values.xy) + values.z);
#elif defined(GREY)
  color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
#elif defined(HIGHLIGHT)
  const vec3 LAMPLIGHT = vec3(1.0, 0.9, 0.7);
  color.rgb += (color.a - color.rgb) * LAMPLIGHT * values.x;
#elif defined(COUNTDOWN)
  // Ripples of wet ink run along the block.
  float ripple = sin(6.2831853 * (place.x * 5.0 - values.x) + 0.9 * sin(6.2831853 * (place.y * 0.5 + values.x)));
  color.rgb = mix(color.rgb, vec3(color.a), 0.28 * smoothstep(-0.4, 1.0, ripple));
#endif
  result = color;
})";

// Vertex ids 0, 1 and 2 give `at` (0, 0), (2, 0) and (0, 2), so clip positions (-1, -1), (3, -1)
// and (-1, 3). That one triangle covers the whole target, and `at` runs from 0 to 1 across the
// visible part.
constexpr const char* BLUR_VERTEX = R"(
out vec2 at;
void main() {
  at = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
  gl_Position = vec4(at * 2.0 - 1.0, 0.0, 1.0);
})";

// The binomial kernel 1 6 15 20 15 6 1.
constexpr const char* BLUR_FRAGMENT = R"(
uniform sampler2D picture;
uniform vec4 values;
in vec2 at;
out vec4 result;
vec4 Pair(float taps) {
  return textureLod(picture, at - values.xy * taps, 0.0) + textureLod(picture, at + values.xy * taps, 0.0);
}
void main() {
  result = (textureLod(picture, at, 0.0) * 20.0 + Pair(1.0) * 15.0 + Pair(2.0) * 6.0 + Pair(3.0)) / 64.0;
})";

const char* DefineOf(Effect effect) {
  switch (effect) {
    case Effect::Wipe: return "#define WIPE\n";
    case Effect::Grey: return "#define GREY\n";
    case Effect::Highlight: return "#define HIGHLIGHT\n";
    case Effect::Countdown: return "#define COUNTDOWN\n";
    case Effect::None: break;
  }
  return "";
}

// A failed compile is only logged here; the shader is still attached, and it is the link that then
// fails and yields id 0.
void Attach(GLuint program, GLenum stage, const std::string& defines, const char* source) {
  const GLuint shader = glCreateShader(stage);
  const char* parts[] = {PREAMBLE, defines.c_str(), source};
  glShaderSource(shader, std::size(parts), parts, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char reason[1024] = "";
    glGetShaderInfoLog(shader, sizeof(reason), nullptr, reason);
    LogError("A shader did not compile: {}", reason);
  }
  glAttachShader(program, shader);
  // The program keeps an attached shader alive, so this only marks it to go when the program is
  // deleted.
  glDeleteShader(shader);
}

Program Link(const std::string& defines, const char* vertex, const char* fragment) {
  const GLuint id = glCreateProgram();
  Attach(id, GL_VERTEX_SHADER, defines, vertex);
  Attach(id, GL_FRAGMENT_SHADER, defines, fragment);
  glLinkProgram(id);
  GLint linked = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &linked);
  if (!linked) {
    char reason[1024] = "";
    glGetProgramInfoLog(id, sizeof(reason), nullptr, reason);
    LogError("A shader program did not link: {}", reason);
    glDeleteProgram(id);
    return {};
  }
  // glUniform1i acts on the program in use. A uniform that the defines left out has location -1,
  // which OpenGL ignores without an error.
  glUseProgram(id);
  glUniform1i(glGetUniformLocation(id, "picture"), UNIT_PICTURE);
  glUniform1i(glGetUniformLocation(id, "glyphs"), UNIT_GLYPHS);
  return {id, glGetUniformLocation(id, "to_clip"), glGetUniformLocation(id, "glyph_texel"),
          glGetUniformLocation(id, "values")};
}

}  // namespace

Programs::~Programs() {
  // An entry that failed to link holds id 0, which glDeleteProgram ignores.
  for (const auto& [features, program] : programs_) glDeleteProgram(program.id);
  glDeleteProgram(blur_.id);
}

const Program& Programs::For(const Features& features) {
  // The entry is added before building, so features that fail to link stay stored with id 0 and
  // are not compiled again for later batches. Map entries do not move, so references handed out
  // earlier stay valid.
  const auto [entry, added] = programs_.try_emplace(features);
  if (added) {
    std::string defines = DefineOf(features.effect);
    if (features.picture) defines += "#define PICTURE\n";
    if (features.shapes) defines += "#define SHAPES\n";
    if (features.glyphs) defines += "#define GLYPHS\n";
    entry->second = Link(defines, WIDGET_VERTEX, WIDGET_FRAGMENT);
  }
  return entry->second;
}

const Program& Programs::ForBlur() {
  if (!blur_.id) blur_ = Link("", BLUR_VERTEX, BLUR_FRAGMENT);
  return blur_;
}

}  // namespace engine
