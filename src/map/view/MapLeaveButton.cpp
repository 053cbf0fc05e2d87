/*
 * Drives a button that carries several skeletons under one anchor and plays the one that suits the
 * machine and its controls. EnableLeave shows or hides the button and starts the idle loop; the
 * hover and exit handlers swap that loop for the other and back, and a click starts the ending.
 * The handlers ask the story condition again on their own, so a visible button alone does not
 * start anything.
 */
#include "map/view/MapLeaveButton.h"

#include <string>

#include "dialog/StoryManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "services/SoundManager.h"
#include "services/SpineManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"

using namespace engine;

namespace {

constexpr const char* LOOKS[] = {"sp_leave", "sp_leave2", "sp_leave3"};

Skeleton* LookOf(Node& button, const char* look) {
  Node* node = button.Find(std::string("anchor/") + look);
  return node ? node->Get<Skeleton>() : nullptr;
}

}  // namespace

Skeleton* MapLeaveButton::Look() const {
  // A PlayStation 4 gets its look whatever controls are in use, and a Vita falls through to the
  // first look even with console controls.
  const char* look = Utility::IsPlayStation4()                                                ? "sp_leave3"
                     : Utility::UseConsolePlatformControls() && !Utility::IsPlayStationVita() ? "sp_leave2"
                                                                                              : "sp_leave";
  Node* button = button_.Get();
  return button ? LookOf(*button, look) : nullptr;
}

void MapLeaveButton::EnableLeave(bool enable) {
  Node* button = button_.Get();
  if (!button) return;
  button->SetActive(enable);
  Skeleton* chosen = enable ? Look() : nullptr;
  for (const char* look : LOOKS) {
    Skeleton* skeleton = LookOf(*button, look);
    // Without the null test a missing skeleton would equal the null `chosen` of a button being
    // hidden, and would count as the one to play.
    Spines().EnableSpine(skeleton, skeleton && skeleton == chosen);
  }
  if (chosen) chosen->SetAnimation(ANIMATION, true);
}

void MapLeaveButton::OnClicked() {
  if (Stories().SatisfyBestFinalEnding()) {
    Sound().PlayButtonClick1();
    Stories().StartBestFinalEndingDirectly();
  } else if (Utility::UseGeneralPlatformControls()) {
    LogError("Impossible status: OnClickLeaveButton with not satisfied conditions.");
  }
}

void MapLeaveButton::OnHovered() {
  if (Stories().SatisfyBestFinalEnding()) {
    Sound().PlayButtonClick2();
    if (Skeleton* look = Look()) look->SetAnimation(HOVER_ANIMATION, true);
  } else if (Utility::UseGeneralPlatformControls()) {
    LogError("Impossible status: OnHoverLeaveButton with not satisfied conditions.");
  }
}

void MapLeaveButton::OnExit() {
  if (!Stories().SatisfyBestFinalEnding()) {
    LogError("Impossible status: OnExitLeaveButton with not satisfied conditions.");
  } else if (Skeleton* look = Look()) {
    look->SetAnimation(ANIMATION, true);
  }
}
