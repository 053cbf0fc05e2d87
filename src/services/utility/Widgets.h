// Shorthands for setting up widgets.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Button;
class Font;
class Image;
class Material;
class Node;
class RawImage;
class Skeleton;
class Text;
}  // namespace engine

// The widgets themselves ignore a value that they already have, so these are cheap enough for every frame.
namespace Utility {

void SetImageAlpha(engine::Image& image, float alpha);
void SetRawImageAlpha(engine::RawImage& image, float alpha);
void SetTextAlpha(engine::Text& text, float alpha);
void SetImageColor(engine::Image& image, engine::Color color);
void SetRawImageColor(engine::RawImage& image, engine::Color color);
void SetTextColor(engine::Text& text, engine::Color color);
void SetSkeletonColor(engine::Skeleton& skeleton, engine::Color color);
void SetCustomMaterialAlpha(engine::Material& material, float alpha);
void SetCustomMaterialColor(engine::Material& material, engine::Color color);

void SetTextFont(engine::Text& text, engine::Font* font);
void SetTextFontSize(engine::Text& text, int size);
// Rounds to a whole size.
void SetTextFontSize(engine::Text& text, float size);
void SetTextLineSpacing(engine::Text& text, float spacing);
// Lays the text out now, so that its lines can be read.
void ForceTextRefresh(engine::Text& text);

// These are about the size delta.
float GetImageWidth(const engine::Image& image);
void SetImageWidth(engine::Image& image, float width);
void SetImageHeight(engine::Image& image, float height);
void SetImageSize(engine::Image& image, float width, float height);

// The button component is left as it is when the node is switched off.
void SetButtonActivity(engine::Node& button, bool object_active, bool component_active);
void SetButtonActivity(engine::Button& button, bool object_active, bool component_active);

// Centred on its parent, at the reference size.
void SetRTto1080P(engine::Node& node);
// Over the whole of its parent.
void SetRTtoStretch(engine::Node& node);

// What the picture shaders take from a picture's performance record.
struct CgTransition {
  float ShaderAngle = 0;
  float TransitionTime = 0;
};
// Starts the shader's transition from `a` to `b` now; when they are equal there is none.
void SetCgShaderProperties(engine::Material& material, CgTransition transition, float a, float b);

}  // namespace Utility
