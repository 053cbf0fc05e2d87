/*
 * Makes the interface's component types available by name, and paints the window into one draw
 * list that is reused from frame to frame. Each paint then hands the painter's graphics to the
 * pointer dispatcher, and a hash of the list tells whether the picture has changed.
 */
#include "engine/ui/UiSystem.h"

#include "engine/scene/SceneLoader.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterWidgets() {
  RegisterComponent<AspectFitter>("AspectFitter");
  RegisterComponent<Button>("Button");
  RegisterComponent<Camera>("Camera");
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<CanvasGroup>("CanvasGroup");
  RegisterComponent<ContentFitter>("ContentFitter");
  RegisterComponent<GridLayout>("GridLayout");
  RegisterComponent<HitArea>("HitArea");
  RegisterComponent<Image>("Image");
  RegisterComponent<LayoutElement>("LayoutElement");
  RegisterComponent<Mask>("Mask");
  RegisterComponent<Outline>("Outline");
  RegisterComponent<PointerEvents>("PointerEvents");
  RegisterComponent<RawImage>("RawImage");
  RegisterComponent<Scrollbar>("Scrollbar");
  RegisterComponent<ScrollView>("ScrollView");
  RegisterComponent<Shadow>("Shadow");
  RegisterComponent<Skeleton>("Skeleton");
  RegisterComponent<StackLayout>("StackLayout");
  RegisterComponent<Text>("Text");
}

bool UiSystem::Paint() {
  painter_.PaintWindow(list_);
  pointer_.LookAt(painter_.Graphics());
  const uint64_t hash = list_.Hash();
  // The new hash replaces the old one in the same step. Before the first paint the optional is
  // empty and equals no number, so that paint counts as a change.
  return std::exchange(painted_hash_, hash) != hash;
}

}  // namespace engine
