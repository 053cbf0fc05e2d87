// The performance of an ending: its lines revealed page by page, read on by the player, by itself or by the pad.
#include "data/DataManager.h"
#include "dialog/DialogManager.h"
#include "dialog/TutorialManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Const.h"
#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "letter/StateEnding.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "stage/Stage.h"
#include "text/TextEffectManager.h"

using namespace engine;

void StateEnding::ReadEnding() {
  // Marked at the start and not at the end, so that FollowingSide cannot pick this side again when
  // its last line is done.
  read_[side_] = true;
  const std::string music = content_.InitialMusic(level_id_, side_, EndingOf(side_));
  // Stops without a fade whatever does not match the opening track of this side. A matching track
  // plays on unbroken across the change.
  if (content_.DisplayLines().empty() || music != Sound().CurMUName()) Sound().StopMU(0);
  column_->ShowBeginnings(0);
  shadow_on_ = true;
  // Auto reading, which the end of the last side left off, goes on into this one; its sign still shows.
  const bool auto_reading = go_auto_reading_->GetNode().IsActive();
  flow_->Start();
  flow_->SetAutoReading(auto_reading);
  flow_->MarkTime(Time::Now());
  flow_->ShowLine();
}

int StateEnding::RevealLine(int n) {
  Reveal reveal = PrepareReveal(n);
  const ContentDisplay& cd = content_.DisplayLines()[n];
  const Ref<StateEnding> self = this;
  // A reveal can end, pause or move its marker after the screen is gone, so each callback tests
  // self before using it.
  reveal.end_callback = [self, n] {
    if (self) self->OnLineEnded(n);
  };
  OneByOneOptions options{
      .speed_multiplier = cd.speed_,
      .skip_disabled_by_speed_tag = cd.speed_tag_available_,
      .remove_whitespaces = false,
      .pause_poses = cd.pause_positions_,
      .pause_callback =
          [self] {
            if (self) self->OnLinePaused();
          },
      .marker_callback =
          [self](Vec2 marker) {
            // Shifts the marker from the line's own x to that of the column. UpdateNextArrow later
            // places the arrow from this point, so it follows the last revealed character.
            if (self) self->sp_next_at_ = {marker.x + LineColumn::LINE_X, marker.y};
          },
  };
  const int handle = TextEffectManager::OneByOneAppear(*column_->At(n).text, std::move(reveal), std::move(options));
  // The entries are unlocked as the line starts to appear, so they do not depend on the reveal
  // running to its end.
  for (const ContentSelectable& link : cd.documents_items_) LiveSave().UnlockDocumentsItem(link.Target);
  column_->TuneAreaPos(Utility::GetRefScreenH());
  return handle;
}

void StateEnding::OnLineEnded(int n) {
  // Remembers that keywords were opened, so that OnDialogRead can refresh the button bar once the
  // tutorial has ended.
  if (OpenKeywords(n)) update_cpc_for_tip_ = true;
  EndLine(n);
}

// Answers whether the input was used up. A line waiting at a pause goes on first, a line still
// appearing is completed if the skip setting is on, and otherwise the next line starts. With that
// setting off, a click during a reveal changes nothing but still counts as used.
bool StateEnding::ProceedToNextContent() {
  // Nothing goes on while the screen fades, while speech plays or before the side has begun.
  if (IsFading() || IsInDialog() || !flow_->IsReady()) return false;
  const bool skip_texts = LiveSave().GetCurrentSkipTexts() == ESkipTexts::ON;
  if (flow_->IsContentPending()) {
    flow_->ContinueLine();
  } else if (flow_->IsContentPlaying() || is_switching_another_ending_) {
    // During a side switch a click only completes the reveal; it starts no line.
    if (skip_texts) flow_->ForceSkipLine();
    return true;
  } else {
    flow_->ShowLine();
  }
  // Completes at once the line that was just started or continued, so fast skipping does not wait
  // for the reveal.
  if (Utility::IsFastSkipping()) flow_->ForceSkipLine();
  return true;
}

bool StateEnding::OnCanvasClick() { return ReadingScreen::OnCanvasClick() || ReadOnAfterClick(false); }

// One branch runs per frame, and fast skipping comes before the keys. Space ends auto reading
// before it reads on. The automatic advance gets its turn only when no key was used and no side
// switch is under way.
void StateEnding::UpdateReadingKeys() {
  if (Utility::IsFastSkipping()) {
    ProceedToNextContent();
  } else if (Input::KeyPressed(Key::A)) {
    ToggleAutoReading();
  } else if (Input::KeyPressed(Key::Space)) {
    if (flow_->IsAutoReading()) ToggleAutoReading();
    ProceedToNextContent();
  } else if (!is_switching_another_ending_) {
    flow_->UpdateAutomatic(Time::Now());
  }
}

void StateEnding::UpdateSwipe() {
  if (!TakeSwipe()) return;
  ToggleAutoReading();
  if (!flow_->IsAutoReading()) auto_reading_switch_time_ = 0;
}

// Keywords under the pad.

bool StateEnding::IsLinkStepRefused() const { return IsBusy() || flow_->IsContentPlaying(); }

LinkNavigator::View StateEnding::LinkView() const {
  // The view is built in a const method, but its selection callback has to update the arrow, which
  // is hidden while a keyword is selected.
  auto* self = const_cast<StateEnding*>(this);
  return {.place =
              [this](const LinkNavigator::PadLink& link) {
                return IsHyperlinkWithinModeDisplay(link) ? LinkNavigator::Place::Within : LinkNavigator::Place::Below;
              },
          .on_select = [self] { self->UpdateNextArrow(); }};
}

void StateEnding::GotoPrevDictionaryItem() {
  if (!IsLinkStepRefused()) links_->GotoPrevDictionaryItem(LinkView());
}

void StateEnding::GotoNextDictionaryItem() {
  if (!IsLinkStepRefused()) links_->GotoNextDictionaryItem(LinkView());
}

void StateEnding::OnButtonConfirm() {
  if (IsBusy()) return;
  if (const LinkNavigator::PadLink* link = links_->Selected(); link && Utility::UseConsolePlatformControls()) {
    Sound().PlayButtonClick2();
    GotoDocumentsItem(link->target);
    return;
  }
  OnCanvasClick();
}

// Undoes one thing per press: a selected keyword is dropped first, and only a further press stops
// auto reading.
void StateEnding::OnButtonCancel() {
  if (IsBusy()) return;
  if (links_->Index() >= 0 && Utility::UseConsolePlatformControls()) {
    links_->Drop();
    Sound().PlayBlockPutDown();
    UpdateNextArrow();
  } else if (flow_->IsAutoReading()) {
    ToggleAutoReading();
    Sound().PlayBlockPutDown();
  }
}

void StateEnding::OnButtonPlay() {
  if (IsBusy()) return;
  // Auto reading is refused while a keyword is selected; the selection has to be dropped first.
  if (links_->Selected()) return Sound().PlayBoop();
  ToggleAutoReading();
  // Asked after the toggle, so the click sounds when auto reading has just been turned on and the
  // other sound when it has been turned off.
  if (flow_->IsAutoReading()) {
    Sound().PlayButtonClick2();
  } else {
    Sound().PlayBlockPutDown();
  }
}
