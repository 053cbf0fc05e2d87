/*
 * Keeps a graphic's mesh and material and hands them to the draw list. GetMesh rebuilds on demand:
 * BuildMesh fills the mesh, the enabled effects on the node alter it, and its bounds are measured
 * last. Draw and Extent both go through GetMesh, so neither sees a stale mesh.
 */
#include "engine/ui/Graphic.h"

#include <glm/common.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Attributes.h"

namespace engine {
namespace {

// Starts from the first vertex, not from an empty rectangle, which would pull in the origin:
// vertices from x = 10 to 20 would measure 0 to 20.
Rect BoundsOf(const Mesh& mesh) {
  if (mesh.vertices.empty()) return {};
  Rect bounds{mesh.vertices[0].position, mesh.vertices[0].position};
  for (const Vertex& vertex : mesh.vertices) {
    bounds = {glm::min(bounds.min, vertex.position), glm::max(bounds.max, vertex.position)};
  }
  return bounds;
}

}  // namespace

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

// An own material is copied so that the two graphics can change theirs apart. The tint and the
// mesh are not carried over; the copy starts white and dirty, and builds its mesh when first
// asked.
Graphic::Graphic(const Graphic& other)
    : Widget(other),
      color_(other.color_),
      sorting_order_(other.sorting_order_),
      pointer_target_(other.pointer_target_),
      own_material_(other.own_material_ ? other.own_material_->Copy() : nullptr),
      material_(other.material_) {}

void Graphic::SetColor(Color color) {
  if (std::exchange(color_, color) != color) OnColorChanged();
}

Material* Graphic::GetMaterial() const { return own_material_ ? own_material_.get() : material_.Get(); }

void Graphic::SetMaterial(Material* material) {
  // Setting the own material again must change nothing, since the reset below would destroy the
  // very object passed in.
  if (material && material == own_material_.get()) return;
  material_ = material;
  own_material_.reset();
}

void Graphic::SetMaterial(std::unique_ptr<Material> material) {
  material_ = {};
  own_material_ = std::move(material);
}

Material& Graphic::OwnMaterial() {
  if (!own_material_) {
    const Material* shared = material_.Get();
    own_material_ = shared ? shared->Copy() : std::make_unique<Material>();
  }
  return *own_material_;
}

float Graphic::PreferredWidth() { return GetNode().Size().x; }
float Graphic::PreferredHeight() { return GetNode().Size().y; }

bool Graphic::TakeMeshDirty() { return std::exchange(mesh_dirty_, false); }

const Mesh& Graphic::GetMesh() {
  // TakeMeshDirty stands first so that the flag is cleared even when the mesh is stale as well;
  // otherwise the next call would build it again.
  if (TakeMeshDirty() || IsMeshStale()) {
    mesh_.Clear();
    BuildMesh(mesh_);
    ApplyEffects(mesh_);
    mesh_bounds_ = BoundsOf(mesh_);
  }
  return mesh_;
}

void Graphic::ApplyEffects(Mesh& mesh) const {
  for (const auto& component : GetNode().Components()) {
    if (component.get() == this || !component->IsEnabled()) continue;
    if (const auto* effect = dynamic_cast<const MeshEffect*>(component.get())) effect->Modify(mesh);
  }
}

std::optional<Rect> Graphic::Extent() {
  // GetMesh also refreshes `mesh_bounds_`, so it has to run before they are returned.
  if (GetMesh().Empty()) return std::nullopt;
  return mesh_bounds_;
}

void Graphic::Draw(DrawList& list, const Affine& to_pixels, Color tint) {
  if (const Mesh& mesh = GetMesh(); !mesh.Empty()) list.Add(mesh, to_pixels, tint, GetTexture(), GetMaterial());
}

void Graphic::Load(const Attributes& attributes) {
  attributes.Read("color", color_);
  attributes.Read("material", material_);
  attributes.Read("pointer", pointer_target_);
  if (int order; attributes.Read("order", order)) sorting_order_ = order;
}

void MeshEffect::MarkMeshDirty() const {
  // An effect does not know which graphics it alters, so each one on the node is marked.
  for (const auto& component : GetNode().Components()) {
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphic->MarkMeshDirty();
  }
}

}  // namespace engine
