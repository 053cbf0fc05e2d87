// The letter under the pad: walking its keywords, and the buttons that stand for the bookmarks.
#include "dialog/MessageManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "input/HeldDirections.h"
#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "letter/StateLetter2.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "shell/Game.h"
#include "text/Localize.h"

using namespace engine;

namespace {

// Positions that differ by less than this are taken as the same, so that a link on the bound counts as inside.
constexpr float BOUND_TOLERANCE = 0.1f;

}  // namespace

// OnDirection itself checks nothing, so a step of the pad has to be turned away here while the
// screen is busy or the letter's content is still playing.
bool StateLetter2::IsDirectionRefused() const { return IsBusy() || flow_->IsContentPlaying(); }

void StateLetter2::OnDirection(const HeldStep& step) {
  const LinkNavigator::View view = LinkView();
  if (step.direction == PadDirection::LEFT || step.direction == PadDirection::UP) {
    links_->GotoPrevDictionaryItem(view);
  } else {
    links_->GotoNextDictionaryItem(view);
  }
}

// Builds the callbacks the navigator needs for the current reading mode. They hold a plain pointer
// to this screen, so a view is made afresh for a step and must not outlive the screen. The
// const_cast is there because scrolling and moving the arrow change the screen, though asking for
// the view does not.
LinkNavigator::View StateLetter2::LinkView() const {
  auto* self = const_cast<StateLetter2*>(this);
  if (reading_mode_ == MODE_TEXT) {
    return {.place = [this](const LinkNavigator::PadLink& link) { return PlaceInText(link); },
            .scroll_to = [self](const LinkNavigator::PadLink& link, bool up) { self->ScrollToLink(link, up); }};
  }
  return {.place =
              [this](const LinkNavigator::PadLink& link) {
                // This mode gives no way to scroll, so a link is either within or below; Above is
                // not reported here.
                return IsHyperlinkWithinModeDisplay(link) ? LinkNavigator::Place::Within : LinkNavigator::Place::Below;
              },
          .on_select = [self] { self->UpdateNextArrow(); }};
}

// Gives the top and bottom of a link in the scroll view's own coordinates, y up. A link broken
// over several rows spans from the top of its first row to the bottom of its last.
std::optional<std::pair<float, float>> StateLetter2::LinkSpanInView(const LinkNavigator::PadLink& link) const {
  const LetterLine* line =
      link.line >= 0 && link.line < column_->Count() ? column_->At(link.line).letter_line.Get() : nullptr;
  // The rows are checked against the line as it is now: a link with first_row 2 and rows 2 on a
  // line holding 3 rows needs 4, so it has no span.
  if (!line || link.rows == 0 || link.first_row + link.rows > line->GetHyperlinkRows().size()) return std::nullopt;
  const auto& rows = line->GetHyperlinkRows();
  const Node& view = sr_scroll_view_->GetNode();
  const Affine to_world = line->GetNode().LocalToWorld();
  const float top = view.WorldToLocal(to_world.Point(rows[link.first_row].box.max)).y;
  const float bottom = view.WorldToLocal(to_world.Point(rows[link.first_row + link.rows - 1].box.min)).y;
  return std::pair{top, bottom};
}

namespace {

float ViewTop(const Node& view) { return view.LocalRect().max.y; }

}  // namespace

// The whole link must lie between the two bounds, which are fractions of the reference height
// measured down from the view's top. With a top of 540, a height of 1080 and a fraction of 0.1,
// the bound lies at 540 - 108 = 432.
bool StateLetter2::IsHyperlinkWithinModeText(const LinkNavigator::PadLink& link) const {
  const auto span = LinkSpanInView(link);
  if (!span) return false;
  const float view_top = ViewTop(sr_scroll_view_->GetNode());
  const float height = Utility::GetRefScreenH();
  const float upper = view_top - AREA_HYPERLINK_UPPER_BOUND * height;
  const float lower = view_top - AREA_HYPERLINK_LOWER_BOUND * height;
  return span->first <= upper + BOUND_TOLERANCE && span->second >= lower - BOUND_TOLERANCE;
}

// There is no tolerance here: a link 0.05 over the bound is above by this test and within by the
// other, which is why PlaceInText asks for within first.
bool StateLetter2::IsHyperlinkAboveModeText(const LinkNavigator::PadLink& link) const {
  const auto span = LinkSpanInView(link);
  const float upper = ViewTop(sr_scroll_view_->GetNode()) - AREA_HYPERLINK_UPPER_BOUND * Utility::GetRefScreenH();
  return span && span->first > upper;
}

LinkNavigator::Place StateLetter2::PlaceInText(const LinkNavigator::PadLink& link) const {
  if (IsHyperlinkWithinModeText(link)) return LinkNavigator::Place::Within;
  return IsHyperlinkAboveModeText(link) ? LinkNavigator::Place::Above : LinkNavigator::Place::Below;
}

bool StateLetter2::IsHyperlinkWithinScreen(const LinkNavigator::PadLink& link) const {
  return reading_mode_ == MODE_TEXT ? IsHyperlinkWithinModeText(link) : IsHyperlinkWithinModeDisplay(link);
}

void StateLetter2::ScrollToLink(const LinkNavigator::PadLink& link, bool to_upper_edge) {
  // A link whose line or rows the column does not hold has no place to scroll to; it counts as below the page.
  const auto span = LinkSpanInView(link);
  if (!span) return;
  const float view_top = ViewTop(sr_scroll_view_->GetNode());
  const float height = Utility::GetRefScreenH();
  // A positive shift raises the area. If the upper bound is at 432 and the link's top at 500, the
  // shift is -68 and the text moves down until the two meet.
  const float shift = to_upper_edge ? (view_top - AREA_HYPERLINK_UPPER_BOUND * height) - span->first
                                    : (view_top - AREA_HYPERLINK_LOWER_BOUND * height) - span->second;
  // Movement left over from an earlier scroll would carry the area on past the place set next.
  sr_scroll_view_->StopMovement();
  SetAreaY(rt_area_->AnchoredPosition().y + shift);
}

void StateLetter2::OnButtonConfirm() {
  if (IsBusy()) return;
  // A selected link takes the press before the page does; without one, the press reads on in
  // display mode and does nothing in text mode.
  if (const LinkNavigator::PadLink* link = links_->Selected(); link && Utility::UseConsolePlatformControls()) {
    Sound().PlayButtonClick2();
    GotoDocumentsItem(link->target);
    return;
  }
  if (reading_mode_ == MODE_DISPLAY) OnCanvasClick();
}

void StateLetter2::OnButtonCancel() {
  if (IsBusy()) return;
  // With a link selected, cancelling in display mode only drops the selection, while in text mode
  // it also leaves the letter.
  if (links_->Index() >= 0 && Utility::UseConsolePlatformControls()) {
    links_->Drop();
    if (reading_mode_ == MODE_DISPLAY) {
      Sound().PlayBlockPutDown();
      UpdateNextArrow();
      return;
    }
    OnReturnToHome();
    return;
  }
  if (reading_mode_ == MODE_TEXT) return OnReturnToHome();
  // From here on the mode is display. Cancel first ends auto reading; on a later press a letter
  // already read asks whether to cut to the text, and an unread one is left.
  if (flow_->IsAutoReading()) {
    ToggleAutoReading();
    Sound().PlayBlockPutDown();
  } else if (stage_ != STAGE_UNREAD) {
    Sound().PlayBlockPutDown();
    // The question is answered later, when the screen may be gone, so the callback holds a Ref and
    // tests it.
    const Ref<StateLetter2> self = this;
    Messages().AddConfirmMessage(Localize("UI", "letter", "MESSAGE_LETTERCUT"), [self] {
      if (self) self->OnSwitchReadingMode(false);
    });
  } else {
    OnReturnToHome();
  }
}

void StateLetter2::OnButtonPlay() {
  if (IsBusy()) return;
  if (IsPlayFeatureCurrentlyEnabled()) return OnPlay();
  if (reading_mode_ != MODE_DISPLAY) return;
  // Auto reading would run on past the link the player is standing on, so the switch is refused
  // with a sound.
  if (links_->Selected()) return Sound().PlayBoop();
  ToggleAutoReading();
  if (flow_->IsAutoReading()) {
    Sound().PlayButtonClick2();
  } else {
    Sound().PlayBlockPutDown();
  }
}

void StateLetter2::OnButtonLink() {
  if (IsBusy()) return;
  // A letter with one row has no other side to go to, and an unread one must be read first.
  if (reading_mode_ == MODE_TEXT && rowcount_ != 1 && stage_ != STAGE_UNREAD) ReadNextLetter();
}

void StateLetter2::OnButtonTriggerR1() { OnButtonLink(); }

void StateLetter2::OnButtonTriggerL1() {
  if (IsBusy()) return;
  if (reading_mode_ == MODE_TEXT && rowcount_ != 1 && stage_ != STAGE_UNREAD) ReadPrevLetter();
}

void StateLetter2::OnButtonActionCutPressed() {
  if (!IsActionCutFeatureCurrentlyEnabled()) return;
  links_->DeselectAllHyperlinks();
  OnSwitchReadingMode(false);
}
