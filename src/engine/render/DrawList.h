// One frame's drawing as plain data: filled by widgets, compared with the frame before, and played by the renderer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BatchGrid.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shading.h"

namespace engine {

class GlyphSheet;
class Material;
class RenderTexture;
class Texture;

// A Gaussian blur of a finished pass.
struct Blur {
  int downsampling = 0;             // blurred at the size halved this many times
  int iterations = 0;               // rounds of one horizontal and one vertical pass; 0 is no blur
  float radius = 0;                 // of one round, in pixels of the halved `reference_size`
  Vec2 reference_size{1920, 1080};  // the full picture is taken to measure this, so any window looks alike
};

// Positions are pixels of the pass's target, from its bottom left corner. Later meshes cover earlier ones, though
// meshes that do not overlap are regrouped to save draw calls. Textures are held by address, so a list must be drawn
// before any of them can be unloaded. A list that is kept and refilled allocates nothing once it has grown.
class DrawList {
 public:
  struct Point {
    Vec2 position;
    Vec2 uv;
    Vec2 uv1;
    Pixel color;
    float is_glyph;
  };

  // Whole pixels; the far edges are excluded.
  struct Box {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    bool operator==(const Box&) const = default;
  };

  // One draw call. Glyphs come from a sheet of their own, so they can share a batch with any one texture.
  struct Batch {
    Texture* texture = nullptr;  // null is plain white
    GlyphSheet* glyphs = nullptr;
    bool has_shapes = false;  // anything but glyphs
    bool large = false;
    Shading shading;
    Box clip;
    Box bounds;  // of what its meshes show
    uint32_t first_index = 0;
    uint32_t index_count = 0;
  };

  // What one mesh of the window pass, or one glyph of a text, covers, and a key that differs whenever what it paints
  // there does: its points, its texture and that texture's contents, its shading and its clip.
  struct Mark {
    Box box;
    uint64_t key = 0;
  };

  struct Pass {
    RenderTexture* target = nullptr;  // null is the window
    PictureSize size;
    Pixel clear;
    Blur blur;
    size_t first_batch = 0;
    size_t batch_count = 0;
    // Of its first batches, those under an opaque picture that covers the whole pass; with any, the clear is hidden
    // too.
    size_t hidden_batches = 0;
    bool covered = false;
    uint64_t hash = 0;
  };

  void Clear();

  // Passes are played in order and do not nest: paint a render texture before the pass that shows it.
  void BeginPass(RenderTexture& target, Color clear);
  void BeginWindowPass(int width, int height, Color clear);
  void EndPass(const Blur& blur = {});

  // Clips nest.
  void PushClip(const Rect& pixels);
  void PopClip();

  // `tint` multiplies the colours of the vertices. A null texture is plain white; a null material the default one.
  void Add(const Mesh& mesh, const Affine& to_pixels, Color tint, Texture* texture, const Material* material = nullptr);
  // The mesh's uv are texels of the sheet, from its top left corner.
  void AddGlyphs(const Mesh& mesh, const Affine& to_pixels, Color tint, GlyphSheet& sheet);

  // Equal for two lists that draw the same picture.
  uint64_t Hash() const;

  std::span<const Pass> Passes() const { return passes_; }
  std::span<const Batch> Batches() const { return batches_; }
  std::span<const Point> Points() const { return points_; }
  std::span<const uint32_t> Indices() const { return indices_; }
  // Of the window pass, in the order that they are painted. Made when first asked for, since only drawing in part needs
  // them.
  std::span<const Mark> Marks() const;

 private:
  // The indices of one mesh, waiting to be sorted into their batch.
  struct Run {
    size_t batch;
    uint32_t index_count;
  };

  void Begin(RenderTexture* target, PictureSize size, Color clear);
  void Append(const Mesh& mesh, const Affine& to_pixels, Pixel tint, Batch wanted);
  std::optional<Box> AppendPoints(const Mesh& mesh, const Affine& to_pixels, Pixel tint, bool glyphs);
  // What a mesh of the window pass leaves to make its marks from.
  struct MeshMark {
    Box visible;
    uint32_t first_point = 0;
    uint32_t point_count = 0;
    uint32_t batch = 0;
    uint64_t indices = 0;  // their hash; of a mesh marked quad by quad, the pattern that every quad shares
    bool by_quad = false;
  };

  void AddMeshMark(const Mesh& mesh, size_t first_point, const Box& visible, size_t batch);
  void MakeMarks() const;
  bool CoversPass(const Mesh& mesh, std::span<const Point> points, const Batch& batch) const;
  size_t JoinBatch(const Batch& wanted, const Box& bounds);
  void SortIndices();
  uint64_t HashPass(const Pass& pass) const;

  std::vector<Pass> passes_;
  std::vector<Batch> batches_;
  std::vector<Point> points_;
  std::vector<uint32_t> indices_;
  std::vector<MeshMark> mesh_marks_;
  mutable std::vector<Mark> marks_;
  mutable bool marks_made_ = false;

  // Of the pass being filled.
  size_t first_point_ = 0;
  std::vector<Box> clips_;
  std::vector<Run> runs_;
  std::vector<uint32_t> unsorted_;
  BatchGrid grid_;
};

}  // namespace engine
