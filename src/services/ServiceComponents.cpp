/*
 * Ties the element names used in scene files to the component classes that they create, in one
 * call that has to run before a scene using them is loaded.
 */
#include "services/ServiceComponents.h"

#include "engine/scene/SceneLoader.h"
#include "framework/FPS.h"
#include "services/CursorManager.h"
#include "services/widgets/ButtonBookmarkAnimation.h"
#include "services/widgets/ButtonOffsetMatcher.h"
#include "services/widgets/CameraEffectGaussianBlur.h"
#include "services/widgets/LImage.h"
#include "services/widgets/RelativePositionAsUV1.h"
#include "services/widgets/SpriteSheet4Image.h"
#include "services/widgets/UILineRenderer.h"

void RegisterServiceComponents() {
  using engine::RegisterComponent;
  // The string is what scene files write, so renaming a class must leave it alone or change those
  // files too.
  RegisterComponent<ButtonBookmarkAnimation>("ButtonBookmarkAnimation");
  RegisterComponent<ButtonOffsetMatcher>("ButtonOffsetMatcher");
  RegisterComponent<CameraEffectGaussianBlur>("CameraEffectGaussianBlur");
  RegisterComponent<CursorManager>("CursorManager");
  // Comes from framework/ but is registered along with the services.
  RegisterComponent<FPS>("FPS");
  RegisterComponent<LImage>("LImage");
  RegisterComponent<LRawImage>("LRawImage");
  RegisterComponent<RelativePositionAsUV1>("RelativePositionAsUV1");
  RegisterComponent<SpriteSheet4Image>("SpriteSheet4Image");
  RegisterComponent<UILineRenderer>("UILineRenderer");
}
