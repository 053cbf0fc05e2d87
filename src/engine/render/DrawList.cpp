/*
 * Turns the meshes of a frame into passes of batches, each a range of indices that shares its
 * textures, clip and shading. Between Begin and EndPass, Append transforms a mesh into points_,
 * drops it if nothing of it is visible, and has JoinBatch choose its batch; EndPass then groups
 * the indices by batch and hashes the pass. points_, indices_ and batches_ grow over the whole
 * frame until Clear, while clips_, runs_, unsorted_ and grid_ start afresh with each pass. Marks
 * and Hash let one frame be compared with another.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/render/GlyphSheet.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

using Box = DrawList::Box;
using Batch = DrawList::Batch;

// A batch of both glyphs and pictures samples two textures for every pixel, which software drawing feels. A picture
// that covers more than one part in this many of the pass is therefore kept away from glyphs.
constexpr int LARGE_FRACTION = 16;
// Coordinates are clamped to this before they become integers, since converting a float that an
// int cannot hold is undefined.
constexpr float FAR_AWAY = 1e6f;

// Every byte of every frame passes through here, so it runs four independent lanes.
class Hasher {
 public:
  template <typename T>
  void Add(const T& value) {
    static_assert(sizeof(T) <= sizeof(uint64_t));
    uint64_t word = 0;
    std::memcpy(&word, &value, sizeof(T));
    Mix(lanes_[0], word);
  }

  // Takes 32 bytes a turn, 8 to each lane; what is left goes byte by byte into the first lane. 70
  // bytes make two turns and 6 single bytes.
  void AddBytes(std::span<const std::byte> bytes) {
    auto lanes = lanes_;
    for (; bytes.size() >= sizeof(lanes); bytes = bytes.subspan(sizeof(lanes))) {
      uint64_t words[4];
      std::memcpy(words, bytes.data(), sizeof(words));
      Mix(lanes[0], words[0]);
      Mix(lanes[1], words[1]);
      Mix(lanes[2], words[2]);
      Mix(lanes[3], words[3]);
    }
    lanes_ = lanes;
    for (const std::byte byte : bytes) Add(byte);
  }

  uint64_t Result() const {
    uint64_t result = 0;
    for (const uint64_t lane : lanes_) Mix(result, lane);
    return result;
  }

 private:
  static void Mix(uint64_t& state, uint64_t word) {
    state = std::rotl(state + word * 0xc2b2ae3d27d4eb4f, 31) * 0x9e3779b185ebca87;
  }

  std::array<uint64_t, 4> lanes_{1, 2, 3, 4};
};

// Clamping leaves a NaN as it is, so callers must have ruled it out: PushClip replaces it, and
// AppendPoints answers before it gets here.
int ToPixel(float coordinate) { return static_cast<int>(std::clamp(coordinate, -FAR_AWAY, FAR_AWAY)); }

Box Intersect(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}

bool IsEmpty(const Box& box) { return box.left >= box.right || box.bottom >= box.top; }

Box Union(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top)};
}
int Area(const Box& box) { return (box.right - box.left) * (box.top - box.bottom); }

// A batch has room for one glyph sheet and one texture. A batch with only glyphs can still take a
// texture, but once it has shapes, "no texture" counts as a texture of its own: a plain shape does
// not join a textured batch.
bool CanJoin(const Batch& batch, const Batch& wanted) {
  if (batch.clip != wanted.clip || batch.shading != wanted.shading) return false;
  if (wanted.glyphs) return batch.glyphs ? batch.glyphs == wanted.glyphs : !(batch.large && batch.texture);
  if (batch.glyphs && wanted.large && wanted.texture) return false;
  return !batch.has_shapes || batch.texture == wanted.texture;
}

// Spreads uv1 from 0 to 1 over the mesh's own bounds, before any transform: with x from 10 to 30,
// a vertex at 20 gets 0.5. A single vertex with a uv1 that is not zero means the mesh brought its
// own, and all are left alone. Needs at least one vertex.
void FillMissingUv1(const Mesh& mesh, std::span<DrawList::Point> points) {
  Vec2 low = mesh.vertices.front().position;
  Vec2 high = low;
  for (const Vertex& vertex : mesh.vertices) {
    if (vertex.uv1.x != 0 || vertex.uv1.y != 0) return;
    low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
    high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
  }
  // A mesh without width or height would divide by zero below.
  if (low.x == high.x || low.y == high.y) return;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 position = mesh.vertices[i].position;
    points[i].uv1 = {(position.x - low.x) / (high.x - low.x), (position.y - low.y) / (high.y - low.y)};
  }
}

}  // namespace

void DrawList::Clear() {
  passes_.clear();
  batches_.clear();
  points_.clear();
  indices_.clear();
  mesh_marks_.clear();
  marks_.clear();
  marks_made_ = false;
}

void DrawList::BeginPass(RenderTexture& target, Color clear) {
  Begin(&target, {target.Width(), target.Height()}, clear);
}

// A null target is what marks the window's pass. The size is at least one pixel each way, so the
// pass's own clip is never empty.
void DrawList::BeginWindowPass(int width, int height, Color clear) {
  Begin(nullptr, {std::max(width, 1), std::max(height, 1)}, clear);
}

void DrawList::Begin(RenderTexture* target, PictureSize size, Color clear) {
  passes_.push_back(
      {.target = target, .size = size, .clear = Pixel::From(clear), .blur = {}, .first_batch = batches_.size()});
  first_point_ = points_.size();
  // The first clip is the whole pass and stays at the bottom of the stack; Append and CoversPass
  // read it as such.
  clips_.assign(1, Box{0, 0, size.width, size.height});
  runs_.clear();
  unsorted_.clear();
  grid_.Reset(size.width, size.height);
}

void DrawList::EndPass(const Blur& blur) {
  Pass& pass = passes_.back();
  // The blur has to be set before HashPass, which includes it.
  if (pass.target && blur.iterations > 0) pass.blur = blur;
  pass.batch_count = batches_.size() - pass.first_batch;
  SortIndices();
  pass.hash = HashPass(pass);
  // Passes that show the texture then change exactly when this one does.
  if (pass.target) pass.target->version_ = pass.hash;
}

void DrawList::PushClip(const Rect& pixels) {
  const auto nearest = [](float edge) { return std::isnan(edge) ? 0 : ToPixel(std::round(edge)); };
  const Box box{nearest(pixels.min.x), nearest(pixels.min.y), nearest(pixels.max.x), nearest(pixels.max.y)};
  // Cutting by the enclosing clip means that a nested one can only shrink the area. Two that do
  // not meet leave an empty box, and Append then drops every mesh until the pop.
  clips_.push_back(Intersect(box, clips_.back()));
}

void DrawList::PopClip() {
  if (clips_.size() > 1) clips_.pop_back();
}

void DrawList::Add(const Mesh& mesh, const Affine& to_pixels, Color tint, Texture* texture, const Material* material) {
  // A pass cannot read what it is painting.
  if (texture && texture == passes_.back().target) return;
  const ResolvedMaterial resolved = material ? Resolve(*material, Time::Now()) : ResolvedMaterial{};
  Batch wanted;
  wanted.texture = texture;
  wanted.has_shapes = true;
  wanted.shading = resolved.shading;
  Append(mesh, to_pixels, Pixel::From(tint) * resolved.tint, wanted);
}

void DrawList::AddGlyphs(const Mesh& mesh, const Affine& to_pixels, Color tint, GlyphSheet& sheet) {
  Batch wanted;
  wanted.glyphs = &sheet;
  Append(mesh, to_pixels, Pixel::From(tint), wanted);
}

// The points go in first because the bounds come out of transforming them.
void DrawList::Append(const Mesh& mesh, const Affine& to_pixels, Pixel tint, Batch wanted) {
  if (mesh.Empty() || tint.a == 0) return;
  const size_t first = points_.size();
  const Box bounds = AppendPoints(mesh, to_pixels, tint, wanted.glyphs != nullptr).value_or(Box{});
  const Box visible = Intersect(bounds, clips_.back());
  if (IsEmpty(visible)) {
    // Taking the points back matters beyond memory: HashPass reads every point since the pass
    // began, so a mesh that is not seen would otherwise change the hash.
    points_.resize(first);
    return;
  }
  if (wanted.shading.effect != Effect::None) FillMissingUv1(mesh, std::span(points_).subspan(first));

  // Only a mesh that crosses the edge of its clip needs it; the others can join any batch.
  const Box whole = clips_.front();
  // With a clip from 100 to 300 across, a mesh from 120 to 200 is not cut by it and gets the whole
  // pass as its clip; one from 250 to 350 is cut and keeps the narrow clip.
  wanted.clip = visible == Intersect(bounds, whole) ? whole : clips_.back();
  // In a pass of 800 by 600, anything above 30000 visible pixels is large.
  wanted.large = wanted.has_shapes && Area(visible) > Area(whole) / LARGE_FRACTION;
  const size_t batch = JoinBatch(wanted, visible);
  // Runs and unsorted_ must grow in step, one run for each mesh's indices, as SortIndices walks
  // the two side by side.
  runs_.push_back({batch, static_cast<uint32_t>(mesh.indices.size())});
  // Later meshes join this batch or later ones, since it has painted everywhere: the batches before hold only what
  // it hides.
  if (CoversPass(mesh, std::span(points_).subspan(first), wanted)) {
    Pass& pass = passes_.back();
    pass.hidden_batches = batch - pass.first_batch;
    pass.covered = true;
  }
  // Only the window's pass needs marks. A change inside a render texture reaches them through the
  // texture's version.
  if (!passes_.back().target) AddMeshMark(mesh, first, visible, batch);

  const auto appended = unsorted_.insert(unsorted_.end(), mesh.indices.begin(), mesh.indices.end());
  // Moves the indices from counting within the mesh to counting within points_.
  std::for_each(appended, unsorted_.end(), [first](uint32_t& index) { index += static_cast<uint32_t>(first); });
}

// Answers the pixels that the points touch; nothing when one of them is not a finite number.
std::optional<Box> DrawList::AppendPoints(const Mesh& mesh, const Affine& to_pixels, Pixel tint, bool glyphs) {
  constexpr float MOST = std::numeric_limits<float>::max();
  float left = MOST, bottom = MOST, right = -MOST, top = -MOST, sum = 0;
  const bool tinted = tint != WHITE_PIXEL;
  const Affine transform = to_pixels;
  const float is_glyph = glyphs ? 1.0f : 0.0f;
  // Grown once and written in place: a push for every point would test the capacity every time.
  const size_t first = points_.size();
  points_.resize(first + mesh.vertices.size());
  Point* out = points_.data() + first;
  for (const Vertex& vertex : mesh.vertices) {
    const Vec2 at = transform.Point(vertex.position);
    left = std::min(left, at.x);
    bottom = std::min(bottom, at.y);
    right = std::max(right, at.x);
    top = std::max(top, at.y);
    // min and max pass over a NaN, so the bounds alone would not show one. A NaN or an infinity in
    // any coordinate does stay in the sum.
    sum += at.x + at.y;
    *out++ = {at, vertex.uv, vertex.uv1, tinted ? vertex.color * tint : vertex.color, is_glyph};
  }
  if (!std::isfinite(sum)) return std::nullopt;
  // Rounds outwards so that partly touched pixels count: 10.2 to 20.7 becomes 10 to 21.
  return Box{ToPixel(std::floor(left)), ToPixel(std::floor(bottom)), ToPixel(std::ceil(right)),
             ToPixel(std::ceil(top))};
}

// An opaque rectangle, upright, over the whole pass: a plain colour or an opaque picture, with no effect.
bool DrawList::CoversPass(const Mesh& mesh, std::span<const Point> points, const Batch& batch) const {
  constexpr size_t CORNERS = 4;
  if (points.size() != CORNERS || mesh.indices.size() != 6 || batch.shading.effect != Effect::None) return false;
  if (batch.texture && !batch.texture->IsOpaque()) return false;
  // Append gives the whole pass as the clip only when the current clip cuts nothing off the mesh.
  if (batch.clip != clips_.front()) return false;
  float left = points[0].position.x, bottom = points[0].position.y, right = left, top = bottom;
  for (const Point& point : points) {
    if (point.color.a != 255) return false;
    left = std::min(left, point.position.x);
    bottom = std::min(bottom, point.position.y);
    right = std::max(right, point.position.x);
    top = std::max(top, point.position.y);
  }
  // Each corner must be a corner of the bounds, or the quad is turned or sheared.
  for (const Point& point : points) {
    if ((point.position.x != left && point.position.x != right) ||
        (point.position.y != bottom && point.position.y != top)) {
      return false;
    }
  }
  const PictureSize size = passes_.back().size;
  return left <= 0 && bottom <= 0 && right >= static_cast<float>(size.width) && top >= static_cast<float>(size.height);
}

// A text moves or changes a few glyphs at a time, and a figure a few of its parts, so a mesh made of separate quads
// that share their triangles' pattern is marked quad by quad; other meshes are marked whole.
void DrawList::AddMeshMark(const Mesh& mesh, size_t first_point, const Box& visible, size_t batch) {
  constexpr size_t CORNERS = 4;
  constexpr size_t QUAD_INDICES = 6;
  const size_t quads = mesh.vertices.size() / CORNERS;
  bool by_quad = mesh.vertices.size() == quads * CORNERS && mesh.indices.size() == quads * QUAD_INDICES;
  uint64_t pattern = 0;
  // Packs the first quad's six corner numbers, two bits each, the first one highest: 0, 1, 2, 0,
  // 2, 3 gives 395.
  for (size_t i = 0; by_quad && i < QUAD_INDICES; ++i) pattern = pattern << 2 | mesh.indices[i] % CORNERS;
  for (size_t i = 0; by_quad && i < mesh.indices.size(); ++i) {
    const uint32_t index = mesh.indices[i];
    // Each six indices must stay within their own four vertices and repeat the first quad's
    // pattern. In the third quad, index 13 of the mesh must be 9 if the first quad's second index
    // is 1.
    by_quad = index / CORNERS == i / QUAD_INDICES && index % CORNERS == (pattern >> 2 * (5 - i % QUAD_INDICES) & 3);
  }
  uint64_t indices = pattern;
  if (!by_quad) {
    Hasher hasher;
    hasher.AddBytes(std::as_bytes(std::span(mesh.indices)));
    indices = hasher.Result();
  }
  mesh_marks_.push_back({.visible = visible,
                         .first_point = static_cast<uint32_t>(first_point),
                         .point_count = static_cast<uint32_t>(mesh.vertices.size()),
                         .batch = static_cast<uint32_t>(batch),
                         .indices = indices,
                         .by_quad = by_quad});
}

// The marks are made once and kept until Clear, so ask only after the last EndPass. Before that a
// batch can still gain a texture or glyphs from a later mesh, which would change the keys of the
// marks already made.
std::span<const DrawList::Mark> DrawList::Marks() const {
  if (!marks_made_) MakeMarks();
  return marks_;
}

void DrawList::MakeMarks() const {
  marks_made_ = true;
  marks_.clear();
  for (const MeshMark& mesh : mesh_marks_) {
    const Batch& batch = batches_[mesh.batch];
    // Holds what all quads of the mesh share; each quad copies this state and adds only its own
    // corners.
    Hasher common;
    common.Add(batch.texture ? batch.texture->Id() : 0);
    common.Add(batch.texture ? batch.texture->Version() : 0);
    common.Add(batch.glyphs ? batch.glyphs->Generation() : 0);
    common.Add(batch.shading.effect);
    common.AddBytes(std::as_bytes(std::span(batch.shading.values)));
    common.AddBytes(std::as_bytes(std::span(&batch.clip, 1)));
    // Another make-up of the batch shades the same mesh by another program, to slightly other pixels.
    common.Add((batch.texture ? 1 : 0) | (batch.glyphs ? 2 : 0) | (batch.has_shapes ? 4 : 0));
    common.Add(mesh.indices);
    const std::span<const Point> points = std::span(points_).subspan(mesh.first_point, mesh.point_count);
    if (!mesh.by_quad) {
      Hasher hasher = common;
      // The points hold positions, so a mesh that moves gets a new key, and Damage sees one mark
      // go and another appear.
      hasher.AddBytes(std::as_bytes(points));
      marks_.push_back({mesh.visible, hasher.Result()});
      continue;
    }
    constexpr size_t CORNERS = 4;
    for (size_t first = 0; first < points.size(); first += CORNERS) {
      const std::span<const Point> corners = points.subspan(first, CORNERS);
      float left = corners[0].position.x, bottom = corners[0].position.y, right = left, top = bottom;
      for (const Point& corner : corners) {
        left = std::min(left, corner.position.x);
        bottom = std::min(bottom, corner.position.y);
        right = std::max(right, corner.position.x);
        top = std::max(top, corner.position.y);
      }
      const Box box = Intersect(
          {ToPixel(std::floor(left)), ToPixel(std::floor(bottom)), ToPixel(std::ceil(right)), ToPixel(std::ceil(top))},
          mesh.visible);
      // A quad that is cut away or has no area paints nothing, so it gets no mark.
      if (IsEmpty(box)) continue;
      Hasher hasher = common;
      hasher.AddBytes(std::as_bytes(corners));
      marks_.push_back({box, hasher.Result()});
    }
  }
}

// Takes the first batch that fits, starting from the last one painted under the mesh. Say texture
// A is in batch 0 and B in batch 1: another mesh of A that touches neither joins batch 0, but one
// that lies over B has to start at 1, does not fit, and opens batch 2.
size_t DrawList::JoinBatch(const Batch& wanted, const Box& bounds) {
  size_t index =
      std::max(passes_.back().first_batch, grid_.Highest(bounds.left, bounds.bottom, bounds.right, bounds.top));
  while (index < batches_.size() && !CanJoin(batches_[index], wanted)) ++index;
  if (index == batches_.size()) batches_.push_back(wanted);

  // The reference is taken after the push, which may move the batches.
  Batch& batch = batches_[index];
  // The bounds of a new batch are still empty, and a union with them would stretch the box to
  // wherever they lie.
  batch.bounds = IsEmpty(batch.bounds) ? bounds : Union(batch.bounds, bounds);
  if (wanted.glyphs) {
    batch.glyphs = wanted.glyphs;
  } else {
    batch.texture = wanted.texture;
    batch.has_shapes = true;
    batch.large |= wanted.large;
  }
  grid_.Paint(bounds.left, bounds.bottom, bounds.right, bounds.top, index);
  return index;
}

// A counting sort, which keeps the order of the meshes within each batch.
void DrawList::SortIndices() {
  for (const Run& run : runs_) batches_[run.batch].index_count += run.index_count;
  auto next = static_cast<uint32_t>(indices_.size());
  for (Batch& batch : std::span(batches_).subspan(passes_.back().first_batch)) {
    batch.first_index = next;
    // The total has served its purpose once the next batch's start is known. The count then begins
    // again from zero as the place to write within the batch, and ends at the total. Runs of 6, 6
    // and 12 indices for batches 0, 1 and 0 start batch 1 at 18 and copy the third run to 6.
    next += std::exchange(batch.index_count, 0);
  }
  indices_.resize(next);
  const uint32_t* source = unsorted_.data();
  for (const Run& run : runs_) {
    Batch& batch = batches_[run.batch];
    std::copy_n(source, run.index_count, indices_.data() + batch.first_index + batch.index_count);
    batch.index_count += run.index_count;
    source += run.index_count;
  }
}

uint64_t DrawList::HashPass(const Pass& pass) const {
  Hasher hasher;
  hasher.Add(pass.target ? pass.target->Id() : 0);
  hasher.Add(pass.size);
  hasher.Add(pass.clear);
  hasher.AddBytes(std::as_bytes(std::span(&pass.blur, 1)));
  hasher.AddBytes(std::as_bytes(std::span(points_).subspan(first_point_)));
  // Counted from the pass's own first point, so that a change in an earlier pass leaves this hash alone.
  for (size_t i = 0; i + 2 < unsorted_.size(); i += 3) {
    // Packs a triangle into one word, 21 bits to a corner, which keeps corners apart in a pass of
    // up to 2097152 points. Corners 0, 1 and 2 give 2097154.
    hasher.Add((unsorted_[i] - first_point_) << 42 ^ (unsorted_[i + 1] - first_point_) << 21 ^
               (unsorted_[i + 2] - first_point_));
  }
  for (const Run& run : runs_) hasher.Add(run.batch - pass.first_batch);
  for (const Batch& batch : std::span(batches_).subspan(pass.first_batch)) {
    hasher.Add(batch.texture ? batch.texture->Id() : 0);
    // For a texture painted by an earlier pass this is that pass's hash, so a change there carries
    // on into every pass that shows it.
    hasher.Add(batch.texture ? batch.texture->Version() : 0);
    hasher.Add(batch.glyphs ? batch.glyphs->Generation() : 0);
    hasher.Add(batch.shading.effect);
    hasher.AddBytes(std::as_bytes(std::span(batch.shading.values)));
    hasher.AddBytes(std::as_bytes(std::span(&batch.clip, 1)));
  }
  return hasher.Result();
}

// Reads the hashes that EndPass stored, so each pass must have ended first.
uint64_t DrawList::Hash() const {
  Hasher hasher;
  for (const Pass& pass : passes_) hasher.Add(pass.hash);
  return hasher.Result();
}

}  // namespace engine
