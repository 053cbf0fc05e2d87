// The base of everything that is drawn or pointed at: a colour, a material and a mesh that is kept until it is stale.
#pragma once

#include <memory>
#include <optional>

#include "engine/assets/AssetLink.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Widget.h"

namespace engine {

class DrawList;
class Material;
class Texture;

// For a shape of your own, override BuildMesh and call MarkMeshDirty when what it reads changes.
class Graphic : public Widget {
 public:
  Graphic();
  Graphic(const Graphic& other);
  ~Graphic() override;

  Color GetColor() const { return color_; }
  void SetColor(Color color);
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }
  // Multiplies the colour without changing it. A Button drives this.
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  // Null is the default material. Setting one drops the copy that OwnMaterial made.
  Material* GetMaterial() const;
  void SetMaterial(Material* material);
  void SetMaterial(std::unique_ptr<Material> material);
  // This graphic's own copy of its material, made on first use, whose values it can change without touching others.
  Material& OwnMaterial();

  // Whether its rectangle stops the pointer, however transparent it is.
  bool IsPointerTarget() const { return pointer_target_; }
  void SetPointerTarget(bool target) { pointer_target_ = target; }

  // Sorts it among the canvases instead of at its place in the tree.
  std::optional<int> SortingOrder() const { return sorting_order_; }
  void SetSortingOrder(std::optional<int> order) { sorting_order_ = order; }

  // What it asks of a layout; by default the size it has.
  virtual float PreferredWidth();
  virtual float PreferredHeight();

  void MarkMeshDirty() { mesh_dirty_ = true; }
  // In the node's space, with the colour and the effects applied.
  const Mesh& GetMesh();

  // Null is plain white.
  virtual Texture* GetTexture() const { return nullptr; }
  // Bounds in the node's space that Draw stays within, if they are known.
  virtual std::optional<Rect> Extent();
  // `tint` holds the tint and the alpha of the groups above, but not the graphic's own colour.
  virtual void Draw(DrawList& list, const Affine& to_pixels, Color tint);

  void Load(const Attributes& attributes) override;
  void OnResized() override { MarkMeshDirty(); }
  Graphic* AsGraphic() final { return this; }

 protected:
  // Fills an empty mesh, in the graphic's colour.
  virtual void BuildMesh(Mesh&) {}
  // For a mesh that depends on something which can change unannounced, such as an asset.
  virtual bool IsMeshStale() const { return false; }
  virtual void OnColorChanged() { MarkMeshDirty(); }
  // For a graphic that keeps meshes of its own: whether MarkMeshDirty was called since the last time of asking.
  bool TakeMeshDirty();
  void ApplyEffects(Mesh& mesh) const;

 private:
  Color color_ = WHITE;
  Color tint_ = WHITE;
  Mesh mesh_;
  Rect mesh_bounds_;
  std::optional<int> sorting_order_;
  bool mesh_dirty_ = true;
  bool pointer_target_ = true;
  std::unique_ptr<Material> own_material_;
  AssetLink<Material> material_;
};

// Draws nothing; gives the pointer something to hit.
class HitArea : public Graphic {};

// Changes the meshes of the graphics on its node. Effects apply in the order they were added.
class MeshEffect : public Component {
 public:
  virtual void Modify(Mesh& mesh) const = 0;

  void OnEnabled() override { MarkMeshDirty(); }
  void OnDisabled() override { MarkMeshDirty(); }

 protected:
  void MarkMeshDirty() const;
};

}  // namespace engine
