// The map under the pad: the d-pad and the sticks move the cursor, the face and shoulder buttons act on what it is on.
#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/StoryManager.h"
#include "engine/core/Time.h"
#include "input/RewiredConsoleInputManager.h"
#include "map/StateMenuLevel2.h"

#include "map/cursor/MapCursor.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/grid/LevelCharacterLogicV6.h"
#include "map/mail/Mailbox.h"
#include "map/switching/EndingSwitcher.h"
#include "map/view/MapCamera.h"
#include "map/windows/RowWindows.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Story.h"
#include "shell/Game.h"

using namespace engine;

void StateMenuLevel2::MoveCursorLeftInEndingSwitchingMode() { switcher_->OnPrevEnding(); }

void StateMenuLevel2::MoveCursorRightInEndingSwitchingMode() { switcher_->OnNextEnding(); }

// Press, Release and Held only pass the direction on; the cursor keeps the state, so each Press
// needs its Release or a ReleaseAll.
void StateMenuLevel2::OnButtonPressedLeft() { cursor_->Press(Direction::LEFT); }
void StateMenuLevel2::OnButtonPressedRight() { cursor_->Press(Direction::RIGHT); }
void StateMenuLevel2::OnButtonPressedDown() { cursor_->Press(Direction::DOWN); }
void StateMenuLevel2::OnButtonPressedUp() { cursor_->Press(Direction::UP); }
void StateMenuLevel2::OnButtonReleasedLeft() { cursor_->Release(Direction::LEFT); }
void StateMenuLevel2::OnButtonReleasedRight() { cursor_->Release(Direction::RIGHT); }
void StateMenuLevel2::OnButtonReleasedDown() { cursor_->Release(Direction::DOWN); }
void StateMenuLevel2::OnButtonReleasedUp() { cursor_->Release(Direction::UP); }
// The held calls also pass the frame's time, so a repeat can be timed by seconds instead of by
// frames.
void StateMenuLevel2::OnButtonHeldLeft() { cursor_->Held(Direction::LEFT, Time::Delta()); }
void StateMenuLevel2::OnButtonHeldRight() { cursor_->Held(Direction::RIGHT, Time::Delta()); }
void StateMenuLevel2::OnButtonHeldDown() { cursor_->Held(Direction::DOWN, Time::Delta()); }
void StateMenuLevel2::OnButtonHeldUp() { cursor_->Held(Direction::UP, Time::Delta()); }
void StateMenuLevel2::ReleaseHeldDirections() { cursor_->ReleaseAll(); }
// Axes 0 and 1 are the left stick's x and y, 2 and 3 the right stick's; all four calls must keep
// to this numbering.
void StateMenuLevel2::OnLStickX(float value) { cursor_->SetAxis(0, value); }
void StateMenuLevel2::OnLStickY(float value) { cursor_->SetAxis(1, value); }
void StateMenuLevel2::OnRStickX(float value) { cursor_->SetAxis(2, value); }
void StateMenuLevel2::OnRStickY(float value) { cursor_->SetAxis(3, value); }

void StateMenuLevel2::OnLeftStickPressedLeft() {
  if (IsInEndingSwitchingMode()) MoveCursorLeftInEndingSwitchingMode();
}

void StateMenuLevel2::OnLeftStickPressedRight() {
  if (IsInEndingSwitchingMode()) MoveCursorRightInEndingSwitchingMode();
}

void StateMenuLevel2::OnButtonSwitchEnding() {
  // WindowOf gives a number above 0 for a block whose window is open, so a selection without a
  // window never enters the mode.
  if (windows_->WindowOf(last_interacted_level_.Get()) > 0) switcher_->OnEnterEndingSwitchingMode();
}

void StateMenuLevel2::OnButtonTriggerL1() { OnRowStep(-1); }

void StateMenuLevel2::OnButtonTriggerR1() { OnRowStep(1); }

void StateMenuLevel2::OnButtonTriggerTL2() { OnMenuLevelZoomIn(); }

void StateMenuLevel2::OnButtonTriggerTR2() { OnMenuLevelZoomOut(); }

// The press only shows the button as hovered, and the release does the click. Each tests the
// condition for itself, so a release counts even if the condition was not yet met at the press.
void StateMenuLevel2::OnButtonPressedTR3() {
  if (Stories().SatisfyBestFinalEnding()) OnLeaveHovered();
}

void StateMenuLevel2::OnButtonReleasedTR3() {
  if (Stories().SatisfyBestFinalEnding()) OnLeaveClicked();
}

// The order of the tests decides what the button means: ending switching comes first, then the
// mailbox, then an open letter, and only then a click on the selected block.
void StateMenuLevel2::OnButtonConfirm() {
  if (IsFading()) return;
  if (IsInEndingSwitchingMode()) {
    switcher_->OnOkEndingSwitchingMode();
    return;
  }
  // Only the top zoom level stops the button here; at the levels between, a letter can still be
  // chosen.
  if (camera_->ZoomLevel() >= MapCamera::AREA_ZOOM_LEVEL_MAX) return;
  if (mailbox_->IsOpen()) {
    PickMails();
    return;
  }
  // Off a letter there is nothing to confirm.
  if (cursor_->GetMode() != MapCursor::DPad) {
    Sound().PlayBoop();
    return;
  }
  LevelBlockLogicV5* selected = last_interacted_level_.Get();
  if (!selected) return;
  // With windows open the press reads the letter instead of clicking its block again.
  // OnButtonOpenMessage tests further, so nothing happens if the open windows are not the selected
  // block's.
  if (windows_->HoldsLetter()) {
    OnButtonOpenMessage();
    return;
  }
  // The pad is refused without a sound.
  if ((selected->name_code_ == person::HERON) != Utility::AreGodsMailsEnabledOnly()) return;
  // Reached only when both sides of the test above agree: a HERON letter while only the god's
  // mails are enabled, or another person's while they are not.
  OnLevelBlockClicked(*selected);
}

void StateMenuLevel2::OnButtonOpenMessage() {
  if (IsFading() || IsInEndingSwitchingMode() || camera_->IsZoomedOut() || mailbox_->IsOpen()) return;
  LevelBlockLogicV5* selected = last_interacted_level_.Get();
  // Windows count from 1, and 0 stands for no window, so the number must be tested before it is
  // used as an index.
  if (const int window = windows_->WindowOf(selected); window > 0) windows_->Window(window).OnButtonClick();
}

// One press undoes one thing, the first that applies. Panning with the right stick over a
// zoomed-out map, the first press returns the cursor and leaves the zoom for a later one.
void StateMenuLevel2::OnButtonCancel() {
  if (IsFading()) return;
  if (IsInEndingSwitchingMode()) {
    switcher_->OnBackOrCancelEndingSwitchingMode();
  } else if (cursor_->GetMode() == MapCursor::RightStick) {
    cursor_->ReturnFromPanning();
  } else if (camera_->IsZoomedOut()) {
    // Level 0 is the close view.
    BeginZooming(0);
    Refresh();
  } else if (mailbox_->IsOpen()) {
    mailbox_->Close();
  } else if (windows_->WindowOf(last_interacted_level_.Get()) > 0) {
    OnLevelAreaClick();
  }
}

// The select button is the mailbox's, except on a computer whose pad has a touch pad to press for it instead.
void StateMenuLevel2::OnSelectButton() {
  // On a computer, a pad of any other name leaves this false and the button works the mailbox; on
  // a platform not named below, the button does nothing.
  const bool has_touch_pad =
      Utility::IsPC() && RewiredConsoleInputManager::GetControllerName() == Utility::PS4_CONTROLLER_NAME;
  if (Utility::IsPlayStationVita() || Utility::IsSwitch() || (Utility::IsPC() && !has_touch_pad)) {
    OnButtonOpenOrCloseMailbox();
  }
}

void StateMenuLevel2::OnButtonOpenOrCloseMailbox() {
  if (IsFading() || IsInEndingSwitchingMode() || camera_->IsZoomedOut() || !mailbox_->IsShown()) return;
  if (cursor_->IsLeftStickMoving()) {
    Sound().PlayBoop();
    return;
  }
  // The letter's windows must go before the mailbox is handled. While they are busy the press is
  // dropped, so their change under way is not cut short.
  if (windows_->HoldsLetter()) {
    if (windows_->IsBusy()) return;
    ShowLevelInformation(nullptr, true);
  }
  // The queue is tested before the box's own state, so the box opens or closes here only while
  // mail waits. The letter's windows have been told to close by now in either case.
  if (!mailbox_->Queue().HasWaiting()) {
    Sound().PlayButtonClick1();
    mailbox_->NoNewMail();
  } else {
    mailbox_->IsOpen() ? mailbox_->Close() : mailbox_->OpenMailbox();
  }
}

void StateMenuLevel2::OnButtonProfile() {
  if (IsFading() || IsInEndingSwitchingMode() || camera_->IsZoomedOut() || mailbox_->IsOpen()) return;
  // Until profiles are available the press is ignored in silence; the refusal sound is kept for a
  // press with no letter under the cursor.
  if (!Save().IsProfilesAvailable()) return;
  LevelBlockLogicV5* selected = last_interacted_level_.Get();
  if (!selected || cursor_->GetMode() != MapCursor::DPad) {
    Sound().PlayBoop();
    return;
  }
  OnProfileClick(selected->GetCharacter(), true);
}

// Only the sign of the step counts: below 0 goes to the previous side, anything else to the next.
void StateMenuLevel2::OnRowStep(int step) {
  LevelBlockLogicV5* selected = last_interacted_level_.Get();
  if (IsFading() || IsInEndingSwitchingMode() || camera_->IsZoomedOut() || mailbox_->IsOpen() || !selected) return;
  // Off a letter, or with another letter's windows open, there is no side to step to.
  if (!windows_->HoldsLetter() && cursor_->GetMode() != MapCursor::DPad) return;
  // Windows are open here but not for the selected block, so a step would start from the wrong
  // letter.
  if (windows_->HoldsLetter() && windows_->WindowOf(selected) == 0) return;
  const int rows = selected->rowcount_;
  if (rows <= 1) {
    Sound().PlayBoop();
    return;
  }
  const int side = step < 0 ? Utility::GetPrevSide(selected->side_, rows) : Utility::GetNextSide(selected->side_, rows);
  // The sides of a letter share its level id and differ by who writes them, so the new side's
  // person is looked up first and then that person's block.
  LevelBlockLogicV5* other =
      GetLevelBlockLogic(Data().GetPersonNameCode(selected->level_id_, side), selected->level_id_);
  if (!other) return;
  if (!windows_->HoldsLetter()) {
    // With the windows closed, a letter of two sides is not stepped through, and no sound is
    // played; one of three moves the cursor to the other block.
    if (rows == 2) return;
    Sound().PlayBlockPutDown();
    MoveTo(other, MOVE_TO_LEVEL_BLOCK, true, true);
    return;
  }
  // With the windows open, the side stepped to becomes the chosen one, its switch button with it.
  Sound().PlayBlockPutDown();
  ShowLevelInformation(other, true);
}
