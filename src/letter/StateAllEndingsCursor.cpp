// The endings browser's cursor, by pointer and by pad; switching endings; and passing to the other sides.
#include "data/DataManager.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "input/HeldDirections.h"
#include "letter/LetterContent.h"
#include "letter/LetterRankTag.h"
#include "letter/LineColumn.h"
#include "letter/StateAllEndings.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

constexpr float MUSIC_HANDOVER_FADE = 0.5f;

// Falls back to the default ending when the save answers with an empty id, so that the music
// comparison in MoveToSide has an ending to ask about on both sides.
std::string EndingOrDefault(const std::string& level_id, int side) {
  std::string ending = LiveSave().GetSelectedEndingId(level_id, side, true);
  return ending.empty() ? Utility::GetDefaultEndingId() : ending;
}

}  // namespace

// The range test comes first, so an index of -1 or one past the last tag answers false before
// end_ids_ is read. An ending counts as selectable once its id stands in the history.
bool StateAllEndings::IsEndingSelectable(int index) const {
  if (index < 0 || index >= EndingCount()) return false;
  return std::ranges::find(history_.history_indexing_, end_ids_[index]) != history_.history_indexing_.end();
}

// Choosing the ending already shown does nothing and makes no sound, which is why OnButtonConfirm
// boops for that case itself. An index out of range or an empty entry in ranks_to_show_ is refused
// with a boop, and the text stays as it was.
void StateAllEndings::OnSwitchNewEnding(int index) {
  if (IsBusy() || index == selected_ending_index_) return;
  if (index < 0 || index >= EndingCount() || ranks_to_show_[index].empty()) return Sound().PlayBoop();
  Sound().PlayPaperSlide();
  LoadNewEnding(index);
  const bool console = Utility::UseConsolePlatformControls();
  // On the pad the chosen tag keeps its frame and the others lose theirs; with other controls all
  // frames go.
  for (int i = 0; i < EndingCount(); ++i) Tag(i).SetSelectedFrame(console && i == index);
}

void StateAllEndings::LoadNewEnding(int index) {
  // Laid out at once, so that the frames and the arrow are right in this very frame.
  LoadEnding(index);
  RefreshTextComponents();
}

// Moves the cursor and keeps the frames in step with it. Going from tag 2 to tag 4 while selected
// clears the frame of 2 and sets that of 4. The index is stored even when the cursor is dropped,
// so it means a hovered tag only together with options_selected_.
void StateAllEndings::UpdateOptions(bool selected, int index) {
  const int previous = options_last_selected_index_;
  const auto frame = [this](int i, bool on) {
    if (i >= 0 && i < EndingCount()) Tag(i).SetSelectedFrame(on);
  };
  if (selected == options_selected_) {
    if (index == previous) return;
    if (selected) {
      frame(previous, false);
      frame(index, true);
    }
  } else if (selected) {
    // A cursor that arrives from nowhere frames a tag only if it can be chosen and is not the one
    // shown.
    frame(index, index != selected_ending_index_ && IsEndingSelectable(index));
  } else {
    frame(previous, false);
  }
  options_selected_ = selected;
  options_last_selected_index_ = index;
}

int StateAllEndings::TagUnderPointer() const {
  const Vec2 pointer = Input::MousePosition();
  // Goes from the last tag to the first, so where two overlap the one with the higher index wins.
  for (int i = EndingCount() - 1; i >= 0; --i) {
    const Node& node = Tag(i).RtButton();
    if (node.IsActiveInScene() && node.WorldRect().Contains(pointer)) return i;
  }
  return -1;
}

void StateAllEndings::UpdatePointer() {
  const Vec2 pointer = Input::MousePosition();
  // The first call after last_mouse_position_ is emptied has nothing to compare with and counts as
  // no movement.
  const bool moved = last_mouse_position_ && *last_mouse_position_ != pointer;
  last_mouse_position_ = pointer;
  options_mouse_moved_ = options_mouse_moved_ || moved;
  // The pointer that rests where it was when the screen opened points at nothing yet.
  if (!options_mouse_moved_) return;

  const int under = TagUnderPointer();
  const int hovered = options_selected_ ? options_last_selected_index_ : -1;
  // A press hovers the tag under it too, so that one click switches even when the hand arrives as it presses.
  if ((moved && !Input::MouseHeld()) || Input::MousePressed()) {
    // The old tag is left before the new one is entered. UpdateOptions then takes its branch for a
    // fresh arrival, which frames the new tag only if it can be chosen.
    if (hovered >= 0 && under != hovered) UpdateOptions(false, hovered);
    if (under >= 0 && under != hovered) {
      UpdateOptions(true, under);
      if (under != selected_ending_index_ && IsEndingSelectable(under)) Sound().PlayButtonClick2();
    }
  } else if (moved && hovered >= 0 && under != hovered) {
    // A drag with the button held leaves the old tag but enters no other.
    UpdateOptions(false, hovered);
  }
  if (!Input::MouseReleased() || under < 0) return;
  // A tap on mobile hovers and switches at once. Elsewhere the release switches only on the tag
  // already hovered; with no tag hovered it merely hovers this one, and a second click is needed.
  if (Utility::IsMobile()) {
    Sound().PlayButtonClick2();
    UpdateOptions(true, under);
    OnSwitchNewEnding(under);
  } else if (options_selected_ && options_last_selected_index_ == under) {
    OnSwitchNewEnding(under);
  } else if (!options_selected_) {
    Sound().PlayButtonClick2();
    UpdateOptions(true, under);
  }
}

// Left and right run on across row ends, so with 7 tags in rows of three, right from 2 goes to 3.
// Down from 4 gives min(7, 6) = 6, and down from 6 finds no further row and answers nothing.
std::optional<int> StateAllEndings::StepFrom(int index, PadDirection direction) const {
  const int n = EndingCount();
  switch (direction) {
    case PadDirection::LEFT: return index <= 0 ? std::nullopt : std::optional(index - 1);
    case PadDirection::RIGHT: return index >= n - 1 ? std::nullopt : std::optional(index + 1);
    case PadDirection::UP: return index < ENDINGS_PER_ROW ? std::nullopt : std::optional(index - ENDINGS_PER_ROW);
    case PadDirection::DOWN:
      // Down from a row above a short last row lands on its last tag.
      if (index - index % ENDINGS_PER_ROW + ENDINGS_PER_ROW >= n) return std::nullopt;
      return std::min(index + ENDINGS_PER_ROW, n - 1);
  }
  return std::nullopt;
}

void StateAllEndings::OnDirection(const HeldStep& step) {
  if (EndingCount() == 0) return;
  // A cursor on no tag (-1) steps by the same rule: right reaches the first tag, left and up refuse.
  const std::optional<int> next = StepFrom(options_last_selected_index_, step.direction);
  if (!next) {
    // A direction held against an edge boops on the first press and stays quiet on the repeats.
    if (!step.is_repeat) Sound().PlayBoop();
    return;
  }
  Sound().PlayBlockPutDown();
  UpdateOptions(true, *next);
}

void StateAllEndings::OnButtonConfirm() {
  if (IsBusy()) return;
  if (options_last_selected_index_ == selected_ending_index_) return Sound().PlayBoop();
  OnSwitchNewEnding(options_last_selected_index_);
}

void StateAllEndings::OnButtonTriggerL1() {
  if (IsBusy()) return;
  if (!IsLinkFeatureEnabled()) return Sound().PlayBoop();
  ReadPrevSide();
}

void StateAllEndings::OnButtonTriggerR1() {
  if (IsBusy()) return;
  if (!IsLinkFeatureEnabled()) return Sound().PlayBoop();
  ReadNextSide();
}

void StateAllEndings::ReadNextSide() { MoveToSide(true); }
void StateAllEndings::ReadPrevSide() { MoveToSide(false); }
void StateAllEndings::ReadNextSideContinue() { ContinueToSide(true); }
void StateAllEndings::ReadPrevSideContinue() { ContinueToSide(false); }

// Takes at most rowcount_ steps, so it ends even if no other side has been read, and then answers
// the current side. If the walk from side 0 passes 1 and then 2, and only 2 has been read, the
// answer is 2.
int StateAllEndings::ReadSideTowards(bool next) const {
  int side = side_;
  for (int step = 0; step < rowcount_; ++step) {
    side = next ? Utility::GetNextSide(side, rowcount_) : Utility::GetPrevSide(side, rowcount_);
    if (side != side_ && LiveSave().GetLetterRead(level_id_, side)) return side;
  }
  return side_;
}

void StateAllEndings::MoveToSide(bool next) {
  if (IsBusy() || !IsLinkFeatureEnabled()) return;
  Sound().PlayPageTurn();
  if (Utility::UseGeneralPlatformControls() && gpc_link_.IsActive()) gpc_link_.StartAnimation();
  target_side_ = ReadSideTowards(next);
  // The music fades out only when the two sides differ in their default track; a shared one plays
  // on behind the red line.
  if (LetterContent::GetDefaultBgm(level_id_, side_, EndingOrDefault(level_id_, side_)) !=
      LetterContent::GetDefaultBgm(level_id_, target_side_, EndingOrDefault(level_id_, target_side_))) {
    Sound().StopMU(MUSIC_HANDOVER_FADE);
  }
  Ui().ShowRedLine(true, next ? UIManager::RedLineSource::AllEndings_Next : UIManager::RedLineSource::AllEndings_Prev);
}

// The direction is not needed here, because MoveToSide has already put the side to go to in
// target_side_.
void StateAllEndings::ContinueToSide(bool) {
  SetLevelID(level_id_, Data().GetPersonNameCode(level_id_, target_side_));
  Refresh();
  const bool console = Utility::UseConsolePlatformControls();
  // The old index belongs to the tags of the former side. The pad starts again on the ending
  // shown, while the pointer hovers nothing until it has moved.
  options_selected_ = console;
  options_last_selected_index_ = console ? selected_ending_index_ : -1;
  options_mouse_moved_ = console;
}

void StateAllEndings::OnReturnToLetter() {
  if (IsBusy()) return;
  Sound().PlayButtonClick1();
  if (Utility::UseGeneralPlatformControls()) gpc_back_.StartAnimation();
  Game().ReturnToPreviousState();
}
