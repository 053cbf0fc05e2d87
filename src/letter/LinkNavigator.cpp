/*
 * Flattens the link rows of the column's lines into one list in reading order and moves a single
 * selection through it. Refresh has to run again whenever the lines are laid out anew, as the list
 * holds line and row numbers. A step goes to the neighbouring link if the view places it within
 * the screen; otherwise the search turns to links beyond the edge, which needs scroll_to. An index
 * of -1 means that nothing is selected.
 */
#include "letter/LinkNavigator.h"

#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "services/SoundManager.h"
#include "shell/Game.h"

void LinkNavigator::Refresh() {
  Clear();
  for (int i = 0; i < column_.Count(); ++i) {
    const LetterLine* line = column_.At(i).letter_line.Get();
    if (!line) continue;
    const auto& rows = line->GetHyperlinkRows();
    for (size_t r = 0; r < rows.size(); ++r) {
      // Neighbouring rows with one target on one line become one link: targets a, a, b give a with
      // rows 0 and 1, and b with row 2.
      if (r > 0 && rows[r].target == rows[r - 1].target && links_.back().line == i) {
        ++links_.back().rows;
      } else {
        links_.push_back({.target = rows[r].target, .line = i, .first_row = r, .rows = 1});
      }
    }
  }
}

void LinkNavigator::Clear() {
  // Hiding comes first, because links_ is what tells which underlines to hide.
  DeselectAllHyperlinks();
  links_.clear();
  hlc_index_ = -1;
}

const LinkNavigator::PadLink* LinkNavigator::Selected() const {
  return hlc_index_ >= 0 && hlc_index_ < static_cast<int>(links_.size()) ? &links_[hlc_index_] : nullptr;
}

void LinkNavigator::ShowUnderlines(int index, bool show) const {
  if (index < 0 || index >= static_cast<int>(links_.size())) return;
  const PadLink& link = links_[index];
  // The column may have shrunk since the last Refresh.
  if (link.line >= column_.Count()) return;
  if (LetterLine* line = column_.At(link.line).letter_line.Get()) line->ShowUnderlines(link.first_row, link.rows, show);
}

// Leaves the underlines of the earlier selection alone; MoveTo hides them first.
void LinkNavigator::SelectHyperlink(int index) {
  hlc_index_ = index;
  ShowUnderlines(index, true);
}

void LinkNavigator::DeselectHyperlink(int index) { ShowUnderlines(index, false); }

void LinkNavigator::DeselectAllHyperlinks() {
  for (int i = 0; i < static_cast<int>(links_.size()); ++i) ShowUnderlines(i, false);
}

void LinkNavigator::Drop() {
  DeselectAllHyperlinks();
  hlc_index_ = -1;
}

void LinkNavigator::MoveTo(int index) {
  Sound().PlayButtonClick2();
  DeselectHyperlink(hlc_index_);
  SelectHyperlink(index);
}

bool LinkNavigator::SelectWithin(const View& view, bool last) {
  const int count = static_cast<int>(links_.size());
  for (int k = 0; k < count; ++k) {
    const int i = last ? count - 1 - k : k;
    if (view.place(links_[i]) != Place::Within) continue;
    Sound().PlayButtonClick2();
    SelectHyperlink(i);
    if (view.on_select) view.on_select();
    return true;
  }
  return false;
}

bool LinkNavigator::SelectBeyond(const View& view, bool above) {
  if (!view.scroll_to) return false;
  const int count = static_cast<int>(links_.size());
  for (int k = 0; k < count; ++k) {
    // Above the screen the search runs from the last link back, below it from the first onwards,
    // so the link nearest the screen in reading order is found first.
    const int i = above ? count - 1 - k : k;
    if (view.place(links_[i]) != (above ? Place::Above : Place::Below)) continue;
    Sound().PlayButtonClick2();
    SelectHyperlink(i);
    view.scroll_to(links_[i], above);
    return true;
  }
  return false;
}

void LinkNavigator::GotoPrevDictionaryItem(const View& view) {
  const int i = hlc_index_;
  const int count = static_cast<int>(links_.size());
  if (i == 0) return;
  // With nothing selected, the pad enters at the last visible link, or failing that the nearest
  // one above.
  if (i < 0 || i >= count) {
    if (!SelectLastHyperlinkWithinScreen(view)) SelectLastHyperlinkAboveScreen(view);
    return;
  }
  if (view.place(links_[i - 1]) != Place::Within) {
    if (!view.scroll_to) return;
    DeselectHyperlink(i);
    SelectLastHyperlinkAboveScreen(view);
    return;
  }
  MoveTo(i - 1);
}

void LinkNavigator::GotoNextDictionaryItem(const View& view) {
  const int i = hlc_index_;
  const int count = static_cast<int>(links_.size());
  // Stops at the last link without wrapping round. It also covers an empty list, where the index
  // -1 equals 0 - 1.
  if (i == count - 1) return;
  if (i < 0 || i >= count - 1) {
    if (!SelectFirstHyperlinkWithinScreen(view)) SelectFirstHyperlinkBelowScreen(view);
    return;
  }
  if (view.place(links_[i + 1]) != Place::Within) {
    if (!view.scroll_to) return;
    DeselectHyperlink(i);
    SelectFirstHyperlinkBelowScreen(view);
    return;
  }
  MoveTo(i + 1);
}
