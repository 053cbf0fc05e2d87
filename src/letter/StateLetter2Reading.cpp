// The performance of a letter: its lines revealed page by page, read on by the player or by itself.
#include "data/DataManager.h"
#include "dialog/DialogManager.h"
#include "dialog/MessageManager.h"
#include "dialog/TutorialManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/Const.h"
#include "input/HeldDirections.h"
#include "letter/Backdrop.h"
#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "letter/StateLetter2.h"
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

namespace {

constexpr float READING_DONE_PAUSE = 0.5f;
}  // namespace

// Prepares the screen for the performance from its first line: scrolling is off, both arrows are
// hidden and the white one is chosen before StartShowLine updates it.
void StateLetter2::StartReadLetter() {
  sr_scroll_view_->SetEnabled(false);
  EnableNextArrow(false, sp_next_white_.Get());
  EnableNextArrow(false, sp_next_black_.Get());
  sp_next_ = sp_next_white_;
  if (!Utility::IsGodsMail(level_id_)) {
    const std::string music = content_.InitialMusic(level_id_, side_, ShownEndingId());
    // Music already playing is kept when it is the track this letter begins with, so it runs on
    // without a break.
    if (content_.DisplayLines().empty() || music != Sound().CurMUName()) Sound().StopMU(0);
  }
  column_->ShowBeginnings(0);
  go_auto_reading_->GetNode().SetActive(false);
  bool tutorial = false;
  if (stage_ == STAGE_UNREAD) {
    tutorial = Tutorials().CheckEnterLetter(level_id_, side_);
  }
  StartShowLine();
  // If the tutorial has taken over, the flow is started but its first line is not shown from here.
  if (!tutorial) flow_->ShowLine();
}

void StateLetter2::StartShowLine() {
  shadow_on_ = true;
  flow_->Start();
  UpdateNextArrow();
}

void StateLetter2::AppendShowLine() {
  if (reading_mode_ == MODE_DISPLAY) flow_->ShowLine();
}

// Starts the appearance of line n and returns the effect's handle. The callbacks run later,
// perhaps after the screen has gone, so each tests its Ref before use.
int StateLetter2::RevealLine(int n) {
  Reveal reveal = PrepareReveal(n);
  const ContentDisplay& cd = content_.DisplayLines()[n];
  const Ref<StateLetter2> self = this;
  reveal.end_callback = [self, n] {
    if (self) self->OnLineEnded(n);
  };
  const bool last = n == static_cast<int>(content_.DisplayLines().size()) - 1;
  OneByOneOptions options{
      .speed_multiplier = cd.speed_,
      .skip_disabled_by_speed_tag = cd.speed_tag_available_,
      .remove_whitespaces = last,
      .pause_poses = cd.pause_positions_,
      .pause_callback =
          [self] {
            if (self) self->OnLinePaused();
          },
      .marker_callback =
          [self](Vec2 marker) {
            // The marker's x is counted from the line's text, so the column's LINE_X is added to
            // place the arrow.
            if (!self) return;
            self->SpNextX = marker.x + LineColumn::LINE_X;
            self->SpNextY = marker.y;
          },
  };
  // Both structures are moved away here, so everything they carry, the end callback included, must
  // be set before this call.
  const int handle = TextEffectManager::OneByOneAppear(*column_->At(n).text, std::move(reveal), std::move(options));
  // The documents a line links to are unlocked as it starts to appear, not when it ends.
  for (const ContentSelectable& link : cd.documents_items_) LiveSave().UnlockDocumentsItem(link.Target);
  column_->TuneAreaPos(Utility::GetRefScreenH());
  return handle;
}

void StateLetter2::OnLineEnded(int n) {
  OpenKeywords(n);
  EndLine(n);
}

void StateLetter2::ReadLetterDone() {
  flow_->SetAutoReading(false);
  go_auto_reading_->GetNode().SetActive(false);
  for (int i = 0; i < column_->Count(); ++i) {
    if (LetterLine* line = column_->At(i).letter_line.Get()) line->DisableHyperlinkAreas();
  }
  // Only a first reading changes the stage and the save. The profile test comes after, so that it
  // runs with the letter already marked as read.
  if (stage_ == STAGE_UNREAD) {
    stage_ = STAGE_READ;
    LiveSave().SetLetterRead(level_id_, side_);
  }
  Data().TestProfilesGroups(level_id_, side_);
  reading_done_timer_.Start(READING_DONE_PAUSE, [this] {
    OnSwitchReadingMode(true);
    sr_scroll_view_->SetEnabled(true);
  });
  UpdateNextArrow();
}

bool StateLetter2::ProceedToNextContent() {
  // A key in a fade would skip or show what the player has not yet seen.
  if (IsFading() || (reading_mode_ == MODE_TEXT && stage_ != STAGE_UNREAD)) return false;
  return flow_->Proceed(LiveSave().GetCurrentSkipTexts() == ESkipTexts::ON, Utility::IsFastSkipping());
}

// The second call runs only if the base screen did not take the click.
bool StateLetter2::OnCanvasClick() { return ReadingScreen::OnCanvasClick() || ReadOnAfterClick(true); }

void StateLetter2::UpdateReadingKeys() {
  // One branch runs per update: fast skipping wins over the keys, and the automatic flow advances
  // only when neither is in use.
  if (Utility::IsFastSkipping()) {
    ProceedToNextContent();
  } else if (Input::KeyPressed(Key::A)) {
    ToggleAutoReading();
    if (flow_->IsAutoReading()) {
      Sound().PlayButtonClick2();
    } else {
      Sound().PlayBlockPutDown();
    }
  } else if (Input::KeyPressed(Key::Space)) {
    // Space ends auto reading and reads on with the same press.
    if (flow_->IsAutoReading()) {
      ToggleAutoReading();
      Sound().PlayBlockPutDown();
    }
    ProceedToNextContent();
  } else {
    flow_->UpdateAutomatic(Time::Now());
  }
}

void StateLetter2::UpdateSwipe() {
  if (TakeSwipe()) OnTapSlide();
}

// A swipe switches auto reading.
void StateLetter2::OnTapSlide() {
  if (reading_mode_ != MODE_DISPLAY) return;
  ToggleAutoReading();
  if (flow_->IsAutoReading()) {
    Sound().PlayButtonClick2();
  } else {
    auto_reading_switch_time_ = 0;
    Sound().PlayBlockPutDown();
  }
}

void StateLetter2::OnSwitchReadingMode(bool slow_fadeout) {
  if (!IsActive() || IsBusy()) return;
  Sound().PlayPageTurn();
  if (Utility::UseGeneralPlatformControls()) gpc_perform_.StartAnimation();
  flow_->SetAutoReading(false);
  go_auto_reading_->GetNode().SetActive(false);
  Sound().StopAllSE(1);
  stage_effects_->Calm();
  backdrop_->TitleAnimation(false);
  // The mode changes before the fade, so whatever asks during it sees the new mode; the page
  // itself is rebuilt in CallbackHide.
  reading_mode_ = reading_mode_ == MODE_DISPLAY ? MODE_TEXT : MODE_DISPLAY;
  Hide(true, slow_fadeout ? EFFECT_FADE_WHEN_DONE_READING_LETTER : EFFECT_FADE, true);
  // The time must belong to the effect chosen above, or the page would be swapped before the fade
  // has covered it.
  mode_switch_timer_.Start(slow_fadeout ? FADE_TIME_WHEN_DONE_READING_LETTER : FADE_TIME, [this] { CallbackHide(); });
}

void StateLetter2::CallbackHide() {
  Hide(false, EFFECT_FADE, true);
  Reset();
  RefreshReadMode();
  if (reading_mode_ == MODE_DISPLAY) column_->HideAllLines();
}

// Moves go through here so that area_y_ and the node's position stay equal.
void StateLetter2::SetAreaY(float y) {
  area_y_ = y;
  rt_area_->SetAnchoredPosition({rt_area_->AnchoredPosition().x, y});
}

// A column of 2000 in a view of 900 scrolls by 1100; one of 600 does not scroll.
float StateLetter2::ScrollRange() const {
  return std::max(0.f, column_->AreaHeight() - sr_scroll_view_->GetNode().Size().y);
}

void StateLetter2::UpdateTextMode() {
  // A link scrolled out of the bounds loses its selection, so that confirm cannot open what is not
  // in view.
  if (Utility::UseConsolePlatformControls() && links_->Selected() && !IsHyperlinkWithinScreen(*links_->Selected())) {
    links_->Drop();
  }
  if (rs_vertical_ == 0) return;
  // Full tilt covers two reference heights per unit of time. With a height of 1080, a delta of
  // 0.02 and a tilt of 1, the step is -43.2, towards the start of the text.
  const float step = Time::Delta() * std::clamp(rs_vertical_, -1.f, 1.f) * (-2 * Utility::GetRefScreenH());
  SetAreaY(std::clamp(rt_area_->AnchoredPosition().y + step, 0.f, ScrollRange()));
}
