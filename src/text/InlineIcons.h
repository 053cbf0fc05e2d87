// The materials through which texts draw their inline pictures. The game manager owns them.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "framework/LiveInstance.h"

namespace engine {
class Material;
class Text;
}  // namespace engine

class InlineIcons : public LiveInstance<InlineIcons> {
 public:
  InlineIcons();
  ~InlineIcons();

  // The sheet of button icons for the pad in use.
  static std::string GetPlatformMaterialNameForIcon();

  // Null, after the bundle manager has said why, when it cannot be loaded.
  engine::Material* inlineMatInAsset();

  // For [img:] pictures; the documents screen sets the texture.
  void SetInlineMaterialForTextWithDocument(engine::Text& txt);
  // For [icon:] button icons.
  void SetInlineMaterialForTextWithIcon(engine::Text& txt);
  // After the pad or the button layout may have changed.
  void RefreshInlineMaterialForTextWithIcon();

 private:
  std::unique_ptr<engine::Material> CopyMaterial();
  void LoadIconSheet();

  engine::Ref<engine::Material> material_in_asset_;
  std::unique_ptr<engine::Material> documentMat;
  std::unique_ptr<engine::Material> inlineMat;
};
