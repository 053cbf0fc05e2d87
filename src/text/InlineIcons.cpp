/*
 * Gives texts their icon materials, as copies of one material from the icon bundle. Documents
 * share one copy and texts with icons another; only the second gets a sheet chosen by platform.
 * Each is made on first use, and a refresh changes the existing copy without setting any text's
 * material again.
 */
#include "text/InlineIcons.h"

#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "services/utility/Platform.h"
#include "text/BundleAccess.h"

using namespace engine;

namespace {

constexpr char ICON_BUNDLE[] = "inline-icons.bundle";

}  // namespace

InlineIcons::InlineIcons() = default;
InlineIcons::~InlineIcons() = default;

std::string InlineIcons::GetPlatformMaterialNameForIcon() {
  const std::string platform = Utility::GetPlatformForIcons();
  if (platform == "PSV") return "InlineIcons_PSV_O";
  if (platform == "PS4") return GameConfig::Instance().OKCANCEL_REVERT ? "InlineIcons_PS4_X" : "InlineIcons_PS4_O";
  if (platform == "XBOX") return "InlineIcons_XBOX_X";
  if (platform == "SWITCH") return "InlineIcons_SWITCH_O";
  return "InlineIcons_Checkers";
}

Material* InlineIcons::inlineMatInAsset() {
  // A failed load leaves this null, so the next call tries again.
  if (!material_in_asset_) material_in_asset_ = LoadFromBundle<Material>(ICON_BUNDLE, "InlineIcons");
  return material_in_asset_;
}

std::unique_ptr<Material> InlineIcons::CopyMaterial() {
  const Material* original = inlineMatInAsset();
  return original ? original->Copy() : nullptr;
}

void InlineIcons::LoadIconSheet() {
  // Needs inlineMat, which both callers check first. On "PS4" with OKCANCEL_REVERT set, the sheet
  // is "InlineIcons_PS4_X".
  inlineMat->SetTexture("_IconTex", LoadFromBundle<Texture>(ICON_BUNDLE, GetPlatformMaterialNameForIcon()));
}

void InlineIcons::SetInlineMaterialForTextWithDocument(Text& txt) {
  if (!documentMat) documentMat = CopyMaterial();
  txt.SetMaterial(documentMat.get());
}

void InlineIcons::SetInlineMaterialForTextWithIcon(Text& txt) {
  if (!inlineMat) {
    inlineMat = CopyMaterial();
    if (inlineMat) LoadIconSheet();
  }
  txt.SetMaterial(inlineMat.get());
}

void InlineIcons::RefreshInlineMaterialForTextWithIcon() {
  // Without a copy there is nothing to refresh: the sheet is chosen when the copy is made.
  if (!inlineMat) return;
  LoadIconSheet();
  inlineMat->SetColor("_Color", WHITE);
}
