/*
 * Presents a choice as a column of rows, with a frame and a text colour marking the armed one. The
 * rows are a pool that grows by cloning the first and does not shrink; entries_ holds the ones in
 * use, which is what the menu sees. Arm, Disarm and Step change the selection, and Highlight makes
 * it visible.
 */
#include "dialog/messages/OptionsBox.h"

#include "dialog/Message.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"

using namespace engine;

namespace {

constexpr Color OPTION_NORMAL = WHITE;
constexpr Color OPTION_HIGHLIGHT = BLACK;
constexpr float LABEL_FADE = 0.1f;
// The chosen row stays a moment after the others have gone.
constexpr float CHOICE_LINGERS = 0.5f;

}  // namespace

OptionsBox::OptionsBox(Node& box, std::function<void()> on_answer)
    : ChoiceBox(box, std::move(on_answer)), rows_{&box.Require("Button")}, frame_(&box.Require("SelectedFrame")) {}

Text& OptionsBox::Label(int index) const { return rows_[index]->Require<Text>("Text"); }

// After a choice of four, a choice of two switches rows 2 and 3 off and keeps them for later. The
// layout is updated at the end because Highlight reads the rows' positions.
void OptionsBox::ShowRows(size_t count) {
  while (rows_.size() < count) rows_.emplace_back(&box_->Instantiate(*rows_.front()));
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->SetActive(i < count);
  entries_.assign(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(count));
  UpdateLayouts(*box_);
}

float OptionsBox::Appear(const Message& message) {
  const int count = static_cast<int>(message.options_contents_.size());
  box_->SetActive(true);
  ShowRows(count);
  // With console controls nothing is armed at first; otherwise the first row is.
  selected_ = !Utility::UseConsolePlatformControls() && count > 0;
  last_index_ = selected_ ? 0 : PointerMenu::NONE;
  Highlight(last_index_);
  for (int i = 0; i < count; ++i) {
    Write(Label(i), message.options_contents_[i]);
    // The labels wait 0.2 seconds for the box to unfold, then take 0.1 to appear.
    FadeTo(Label(i), 1, LABEL_FADE, FADE_DURATION);
  }

  const auto& grid = box_->Require<GridLayout>();
  Unfold(*box_, count * grid.CellSize().y + (count - 1) * grid.Spacing().y);
  return SETTLED_AFTER + LABEL_FADE;
}

float OptionsBox::Disappear() {
  // The chosen label fades from 0.5 to 0.6 seconds, the box folds from 0.6 to 0.8, and 0.85 is
  // returned.
  for (int i = 0; i < std::ssize(entries_); ++i) FadeTo(Label(i), 0, LABEL_FADE, i == last_index_ ? CHOICE_LINGERS : 0);
  Fold(*box_, CHOICE_LINGERS + LABEL_FADE);
  return CHOICE_LINGERS + LABEL_FADE + SETTLED_AFTER;
}

void OptionsBox::Step(int by) {
  const int count = static_cast<int>(entries_.size());
  // Adding count keeps the remainder from going negative: with three rows, a step of -1 from row 0
  // gives 2. With nothing armed, a step arms the last row again, or row 0 if there was none.
  if (count > 0) Arm(selected_ ? (last_index_ + by + count) % count : std::max(last_index_, 0));
}

void OptionsBox::Arm(int index) {
  // With console controls Disarm has cleared the highlight, so coming back to the same row clicks
  // as well.
  if (index != last_index_ || (!selected_ && Utility::UseConsolePlatformControls())) Sound().PlayButtonClick2();
  selected_ = true;
  last_index_ = index;
  Highlight(index);
}

void OptionsBox::Disarm() {
  selected_ = false;
  if (Utility::UseConsolePlatformControls()) Highlight(PointerMenu::NONE);
}

void OptionsBox::Highlight(int index) {
  for (int i = 0; i < std::ssize(entries_); ++i) Label(i).SetColor(i == index ? OPTION_HIGHLIGHT : OPTION_NORMAL);
  frame_->SetActive(index != PointerMenu::NONE);
  if (frame_->IsActive()) frame_->SetLocalPosition(rows_[index]->LocalPosition());
}
