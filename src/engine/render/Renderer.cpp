/*
 * Plays a draw list: it uploads the points and indices once, then runs the passes in order, each
 * into a render texture or into boxes of the window. Both routes meet in one painting step, which
 * clears, clips to a box and draws the batches that reach it. A texture pass is skipped when its
 * surface already carries the same hash. The steps share OpenGL state, so each must leave the
 * framebuffer, scissor and blending as the next one expects.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlyphSheet.h"
#include "engine/render/Programs.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureStore.h"

namespace engine {
namespace {

// The standard deviation of the blur shader's kernel, in taps.
constexpr float KERNEL_DEVIATION = 1.2247f;
constexpr int MAX_DOWNSAMPLING = 8;

Renderer* current_renderer = nullptr;

// The result is used as a shift count, and a negative shift is undefined.
int Halvings(const Blur& blur) { return std::clamp(blur.downsampling, 0, MAX_DOWNSAMPLING); }

// A pass that will be blurred is painted small from the start, and stays small: showing it scales it up.
PictureSize PaintedSize(const DrawList::Pass& pass) {
  const int halvings = Halvings(pass.blur);
  return {std::max(pass.size.width >> halvings, 1), std::max(pass.size.height >> halvings, 1)};
}

// Boxes that do not meet give crossed edges: 0 to 10 and 20 to 30 give left 20 and right 10, which
// IsEmpty reports as empty.
DrawList::Box Intersect(const DrawList::Box& a, const DrawList::Box& b) {
  return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}

bool IsEmpty(const DrawList::Box& box) { return box.left >= box.right || box.bottom >= box.top; }

// In a texture pass 200 high, a box from 20 to 60 flips to 140 to 180, as textures are painted
// upside down; painted at 50 high, that becomes 35 to 45. Both edges are scaled before
// subtracting, so boxes that share an edge still meet after rounding.
void SetClip(const DrawList::Pass& pass, DrawList::Box clip) {
  if (pass.target) clip = {clip.left, pass.size.height - clip.top, clip.right, pass.size.height - clip.bottom};
  const PictureSize painted = PaintedSize(pass);
  const int left = clip.left * painted.width / pass.size.width;
  const int bottom = clip.bottom * painted.height / pass.size.height;
  glScissor(left, bottom, clip.right * painted.width / pass.size.width - left,
            clip.top * painted.height / pass.size.height - bottom);
}

// Render textures are painted upside down, so that they are stored top row first like every other texture.
Vec4 PixelsToClipSpace(const DrawList::Pass& pass) {
  const float up = pass.target ? -1.0f : 1.0f;
  return {2.0f / static_cast<float>(pass.size.width), up * 2.0f / static_cast<float>(pass.size.height), -1.0f, -up};
}

// Records the attribute in the bound vertex array, together with the buffer bound to
// GL_ARRAY_BUFFER. Bytes are normalized, so 255 reaches the shader as 1.0.
void DescribeAttribute(Attribute attribute, GLint count, GLenum type, size_t offset) {
  glEnableVertexAttribArray(attribute);
  glVertexAttribPointer(attribute, count, type, type == GL_UNSIGNED_BYTE, sizeof(DrawList::Point),
                        reinterpret_cast<const void*>(offset));
}

Picture ReadPixels(PictureSize size) {
  Picture picture(size.width, size.height);
  if (!picture.Empty()) glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
  return picture;
}

// Undoes premultiplication, rounding to nearest: a channel of 64 at alpha 128 gives (64 * 255 +
// 64) / 128 = 128. Alpha 0 would divide by zero and 255 changes nothing, so both return early.
Pixel Straightened(Pixel pixel) {
  if (pixel.a == 0 || pixel.a == 255) return pixel;
  const auto channel = [a = pixel.a](int value) {
    return static_cast<uint8_t>(std::min((value * 255 + a / 2) / a, 255));
  };
  return {channel(pixel.r), channel(pixel.g), channel(pixel.b), pixel.a};
}

}  // namespace

class Renderer::Backend {
 public:
  Backend() {
    glGenVertexArrays(1, &layout_);
    glGenBuffers(1, &points_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(layout_);
    glBindBuffer(GL_ARRAY_BUFFER, points_);
    // The vertex array remembers this binding but not the GL_ARRAY_BUFFER one. Draw therefore
    // binds the layout and the points before uploading, and the indices come with the layout; a
    // blur may have left array 0 bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    DescribeAttribute(ATTRIBUTE_POSITION, 2, GL_FLOAT, offsetof(DrawList::Point, position));
    DescribeAttribute(ATTRIBUTE_UV, 2, GL_FLOAT, offsetof(DrawList::Point, uv));
    DescribeAttribute(ATTRIBUTE_UV1, 2, GL_FLOAT, offsetof(DrawList::Point, uv1));
    DescribeAttribute(ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, offsetof(DrawList::Point, color));
    DescribeAttribute(ATTRIBUTE_IS_GLYPH, 1, GL_FLOAT, offsetof(DrawList::Point, is_glyph));
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
  }

  ~Backend() {
    glDeleteVertexArrays(1, &layout_);
    glDeleteBuffers(1, &points_);
    glDeleteBuffers(1, &indices_);
  }

  // Building one common program shows whether shaders can be built here at all; it stays stored
  // for later batches.
  bool Works() { return programs_.For({.picture = true, .shapes = true}).id != 0; }

  void Draw(const DrawList& list, std::span<const DrawList::Box> window_boxes) {
    stats = {};
    textures_.FreeUnused(list, picture_budget, Renderer::IDLE_FRAMES);
    glBindVertexArray(layout_);
    glBindBuffer(GL_ARRAY_BUFFER, points_);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(std::as_bytes(list.Points())), list.Points().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(list.Indices())), list.Indices().data(),
                 GL_STREAM_DRAW);
    for (const DrawList::Pass& pass : list.Passes()) {
      if (pass.target) {
        DrawToTexture(list, pass);
      } else {
        window_ = pass.size;
        TargetWindow();
        const DrawList::Box whole{0, 0, pass.size.width, pass.size.height};
        if (window_boxes.empty()) window_boxes = std::span(&whole, 1);
        for (const DrawList::Box& box : window_boxes) {
          // Cuts off what lies outside the window; an empty box could give glScissor a negative
          // size, which it rejects.
          const DrawList::Box inside = Intersect(box, whole);
          if (IsEmpty(inside)) continue;
          Paint(list, pass, inside);
          stats.window_pixels += static_cast<int64_t>(inside.right - inside.left) * (inside.top - inside.bottom);
        }
      }
    }
    TargetWindow();
    stats.uploads = textures_.TakeUploadCount();
    stats.picture_bytes = textures_.HeldBytes();
  }

  Picture ReadWindow() {
    TargetWindow();
    Picture picture = ReadPixels(window_);
    picture.FlipRows();
    for (Pixel& pixel : picture.Pixels()) pixel.a = 255;
    return picture;
  }

  Picture Read(const RenderTexture& texture) {
    Surface* surface = textures_.Find(texture);
    if (!surface) return Picture(texture.Width(), texture.Height());
    surface->Target();
    Picture picture = ReadPixels(surface->Size());
    TargetWindow();
    for (Pixel& pixel : picture.Pixels()) pixel = Straightened(pixel);
    // The surface is smaller than the texture when its pass was painted small for a blur, and may
    // differ after a Resize.
    if (surface->Size() == PictureSize{texture.Width(), texture.Height()}) return picture;
    return picture.Scaled(texture.Width(), texture.Height());
  }

  Stats stats;
  int64_t picture_budget = Renderer::DEFAULT_PICTURE_BUDGET;

 private:
  void TargetWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_.width, window_.height);
  }

  void DrawToTexture(const DrawList& list, const DrawList::Pass& pass) {
    Surface& surface = textures_.SurfaceOf(*pass.target);
    // Stores the new hash and compares the old one in one step; a match means that the surface
    // already holds this picture.
    if (std::exchange(surface.version, pass.hash) == pass.hash) return;
    surface.Resize(PaintedSize(pass));
    surface.Target();
    Paint(list, pass, {0, 0, pass.size.width, pass.size.height});
    if (pass.blur.iterations > 0) BlurInPlace(surface, pass.blur);
  }

  // Only inside the box, which is in the pass's pixels from its bottom left.
  void Paint(const DrawList& list, const DrawList::Pass& pass, const DrawList::Box& box) {
    const Pixel premultiplied = pass.clear.Premultiplied();
    const Color clear = Color::FromBytes(premultiplied.r, premultiplied.g, premultiplied.b, premultiplied.a);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glEnable(GL_SCISSOR_TEST);
    SetClip(pass, box);
    // glClear keeps to the scissor, so the clip must be set first, or the window outside the box
    // would be wiped too.
    if (!pass.covered) glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBindVertexArray(layout_);
    // The first `hidden_batches` of the pass are left out: with first_batch 10, batch_count 6 and
    // 2 hidden, batches 12 to 15 are considered.
    const auto shown =
        list.Batches().subspan(pass.first_batch + pass.hidden_batches, pass.batch_count - pass.hidden_batches);
    for (const DrawList::Batch& batch : shown) {
      const DrawList::Box clip = Intersect(Intersect(batch.clip, box), batch.bounds);
      if (!IsEmpty(clip)) PaintBatch(pass, batch, clip);
    }
    // The blur relies on both being off, because its triangle must replace every pixel of the
    // target.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    ++stats.passes;
  }

  void PaintBatch(const DrawList::Pass& pass, const DrawList::Batch& batch, const DrawList::Box& clip) {
    if (batch.texture && !textures_.Bind(*batch.texture)) BindTransparent();
    if (batch.glyphs) textures_.Bind(*batch.glyphs);
    const Program& program = programs_.For({.picture = batch.texture != nullptr,
                                            .shapes = batch.has_shapes,
                                            .glyphs = batch.glyphs != nullptr,
                                            .effect = batch.shading.effect});
    if (!program.id) return;
    glUseProgram(program.id);
    const Vec4 to_clip = PixelsToClipSpace(pass);
    glUniform4f(program.to_clip, to_clip.x, to_clip.y, to_clip.z, to_clip.w);
    glUniform4fv(program.values, 1, batch.shading.values.data());
    if (batch.glyphs) {
      // Glyph uv arrives in pixels of the sheet, and these factors bring it to the range 0 to 1.
      glUniform2f(program.glyph_texel, 1.0f / GlyphSheet::WIDTH, 1.0f / static_cast<float>(batch.glyphs->Height()));
    }
    SetClip(pass, clip);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.first_index * sizeof(uint32_t)));
    ++stats.draw_calls;
  }

  // In place of a damaged picture or an unpainted render texture; the glyphs of the same batch must still show.
  void BindTransparent() { textures_.Bind(transparent_); }

  // Smears along x into the scratch surface and along y back, since a surface cannot be read while
  // it is painted. The kernel is separable, so two passes of 7 reads do the work of 49. Each round
  // ends in `surface`.
  void BlurInPlace(Surface& surface, const Blur& blur) {
    const Program& program = programs_.ForBlur();
    if (!program.id) return;
    glUseProgram(program.id);
    glBindVertexArray(0);
    scratch_.Resize(surface.Size());
    // The step between taps, in texture coordinates. A radius of 2.4494, one halving and a
    // reference size of 800 give 2 * 2 / 800 = 0.005.
    const Vec2 tap = blur.radius / KERNEL_DEVIATION * static_cast<float>(1 << Halvings(blur)) / blur.reference_size;
    const auto smear = [&](Surface& from, Surface& to, Vec2 step) {
      to.Target();
      from.Bind();
      glUniform4f(program.values, step.x, step.y, 0, 0);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats.draw_calls;
    };
    for (int round = 0; round < blur.iterations; ++round) {
      smear(surface, scratch_, {tap.x, 0});
      smear(scratch_, surface, {0, tap.y});
    }
  }

  Programs programs_;
  Texture transparent_{"Transparent", Picture(1, 1)};
  TextureStore textures_;
  Surface scratch_;
  PictureSize window_;
  GLuint layout_ = 0;
  GLuint points_ = 0;
  GLuint indices_ = 0;
};

std::unique_ptr<Renderer> Renderer::Create() {
  if (!glGetString(GL_VERSION)) {
    LogError("There is no graphics context to draw with.");
    return nullptr;
  }
  auto backend = std::make_unique<Backend>();
  if (!backend->Works()) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(backend)));
}

Renderer* Renderer::Current() { return current_renderer; }

Renderer::Renderer(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) { current_renderer = this; }

Renderer::~Renderer() {
  // A renderer made after this one has already taken its place and must stay current.
  if (current_renderer == this) current_renderer = nullptr;
}

void Renderer::Draw(const DrawList& list, std::span<const DrawList::Box> window_boxes) {
  backend_->Draw(list, window_boxes);
}
Picture Renderer::ReadWindow() { return backend_->ReadWindow(); }
Picture Renderer::Read(const RenderTexture& texture) { return backend_->Read(texture); }
const Renderer::Stats& Renderer::LastStats() const { return backend_->stats; }
void Renderer::SetPictureBudget(int64_t bytes) { backend_->picture_budget = bytes; }

}  // namespace engine
