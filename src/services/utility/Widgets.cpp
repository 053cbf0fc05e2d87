/*
 * Forwards widget settings to the engine's setters, and adds a little logic where a setter covers
 * more than the caller wants to change. Nothing is stored here: parts that must be kept, such as a
 * colour's other channels or the other dimension of a size, are read back from the widget or
 * material first.
 */
#include "services/utility/Widgets.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/Const.h"

namespace Utility {

using namespace engine;

void SetImageAlpha(Image& image, float alpha) { image.SetAlpha(alpha); }
void SetRawImageAlpha(RawImage& image, float alpha) { image.SetAlpha(alpha); }
void SetTextAlpha(Text& text, float alpha) { text.SetAlpha(alpha); }
void SetImageColor(Image& image, Color color) { image.SetColor(color); }
void SetRawImageColor(RawImage& image, Color color) { image.SetColor(color); }
void SetTextColor(Text& text, Color color) { text.SetColor(color); }
void SetSkeletonColor(Skeleton& skeleton, Color color) { skeleton.SetColor(color); }

void SetCustomMaterialAlpha(Material& material, float alpha) {
  // Reads the present colour back so that only its alpha changes.
  SetCustomMaterialColor(material, material.GetColor("_Color").WithAlpha(alpha));
}

void SetCustomMaterialColor(Material& material, Color color) { material.SetColor("_Color", color); }

void SetTextFont(Text& text, Font* font) {
  if (text.GetFont() != font) text.SetFont(font);
}

void SetTextFontSize(Text& text, int size) { text.SetFontSize(size); }
// Adding a half before the cast, which cuts off the fraction, rounds sizes from 0 up: 23.5 becomes
// 24 and 23.4 becomes 23.
void SetTextFontSize(Text& text, float size) { SetTextFontSize(text, static_cast<int>(size + 0.5f)); }
void SetTextLineSpacing(Text& text, float spacing) { text.SetLineSpacing(spacing); }
void ForceTextRefresh(Text& text) { text.Layout(); }

float GetImageWidth(const Image& image) { return image.GetNode().SizeDelta().x; }
// The size delta is set as a pair, so the height is read back and passed on unchanged.
void SetImageWidth(Image& image, float width) { image.GetNode().SetSizeDelta({width, image.GetNode().SizeDelta().y}); }
void SetImageHeight(Image& image, float height) {
  image.GetNode().SetSizeDelta({image.GetNode().SizeDelta().x, height});
}
void SetImageSize(Image& image, float width, float height) { image.GetNode().SetSizeDelta({width, height}); }

void SetButtonActivity(Node& button, bool object_active, bool component_active) {
  button.SetActive(object_active);
  // A node without a button component is only switched on or off.
  if (auto* component = button.Get<Button>(); component && object_active) component->SetEnabled(component_active);
}

void SetButtonActivity(Button& button, bool object_active, bool component_active) {
  SetButtonActivity(button.GetNode(), object_active, component_active);
}

void SetRTto1080P(Node& node) {
  // With both anchors on one point the size delta is the node's full size, whatever the size of
  // the parent.
  node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.SetSizeDelta({CONST::REF_SCREEN_W, CONST::REF_SCREEN_H});
}

void SetRTtoStretch(Node& node) {
  // Anchors on the parent's opposite corners with zero offsets make the node follow the parent's
  // size.
  node.SetAnchors({0, 0}, {1, 1});
  node.SetOffsets({0, 0}, {0, 0});
}

// Writes every property that a transition needs in one go, with the present time as its start, so
// calling this again restarts the transition. Calling it each frame would keep it at its
// beginning.
void SetCgShaderProperties(Material& material, CgTransition transition, float a, float b) {
  constexpr float FOR_EVER = 99999;
  material.SetFloat("_Angle", transition.ShaderAngle);
  material.SetFloat("_ST", static_cast<float>(Time::Now()));
  material.SetFloat("_D", FOR_EVER);
  // Equal ends send minus infinity in place of the transition time. The comparison is exact, so
  // even a tiny difference between the ends starts a real transition.
  material.SetFloat("_T", a != b ? transition.TransitionTime : -std::numeric_limits<float>::infinity());
  material.SetFloat("_A", a);
  material.SetFloat("_B", b);
}

}  // namespace Utility
