/*
 * Lists the documents next to the text of the open one, or shows a single document by itself,
 * depending on the mode. Two positions in the same sorted list matter: selected_item_index_ is
 * where the cursor stands, reading_item_index_ is what the pane shows, and ReadSelectedItem makes
 * the second follow the first. Showing a document can mark it as read, so in the browser the list
 * is refreshed after the contents. item_id_ names the document to open at entry, follows the one
 * being read and is emptied on leaving.
 */
#include "extras/StateDocuments.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "extras/documents/DocumentPane.h"
#include "extras/documents/DocumentsItem.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"
#include "text/Collation.h"
#include "text/InlineIcons.h"

using namespace engine;

namespace {

constexpr char ROW_TEMPLATE[] = "ui/extras/DocumentsItem";
constexpr float DOCUMENTS_ITEM_HEIGHT = 104;
constexpr float DOCUMENTS_ITEM_GAP = 13;
constexpr int PER_PAGE = StateDocuments::DOCUMENTS_ITEM_PER_PAGE;

// Directions come through the held ones, which UsePad has set up before this is made.
class ConsoleInputHandlerStateDocuments : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateDocuments(StateDocuments& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }},
                                {ConsoleInputAbstractButton::ABD, [&state] { state.OnButtonCancel(); }},
                                {ConsoleInputAbstractButton::TL1, [&state] { state.OnButtonTriggerL1(); }},
                                {ConsoleInputAbstractButton::TR1, [&state] { state.OnButtonTriggerR1(); }}},
                    .directions = state.Held()}) {}
};

}  // namespace

StateDocuments::StateDocuments(std::string canvas_name) : ExtrasScreen(std::move(canvas_name)) {}
StateDocuments::~StateDocuments() = default;

void StateDocuments::Init() {
  ExtrasScreen::Init();
  UsePad<ConsoleInputHandlerStateDocuments>(*this, &held_rules::Documents());
  page_indicators_ = PageIndicators(Find("Mode1/CanvasChild/PagesArea"));
  documents_anchor_ = &Find("Mode1/CanvasChild/DocumentsArea/DocumentsAnchor");
  auto& grid = documents_anchor_->Require<GridLayout>();
  grid.SetCellSize({grid.CellSize().x, DOCUMENTS_ITEM_HEIGHT});
  grid.SetSpacing({grid.Spacing().x, DOCUMENTS_ITEM_GAP});
  const Node& row = Resources::Load<SceneTemplate>(ROW_TEMPLATE)->Root();
  for (int r = 0; r < PER_PAGE; ++r) {
    Node& made = documents_anchor_->Instantiate(row);
    made.SetName(fmt::format("DocumentsItem[{}]", r));
    documents_items_obj_.emplace_back(&made.Require<DocumentsItem>());
  }
  // One extra row, in an area of its own, that RefreshList lays over the row of the open document.
  // It is not part of documents_items_obj_ and takes no entry of the page.
  reading_row_ = &Find("Mode1/CanvasChild/OverlayArea").Instantiate(row).Require<DocumentsItem>();
  reading_row_->SetItemNew(false);
  // Each mode has its own text line and so its own pane.
  for (const char* mode : {MODE_BROWSER, MODE_SINGLE}) {
    auto& line = Find<Text>(std::string(mode) + "/CanvasChild/ContentArea/ContentLine");
    Game().inline_icons->SetInlineMaterialForTextWithDocument(line);
    (mode == std::string_view(MODE_BROWSER) ? browser_pane_ : single_pane_) = std::make_unique<DocumentPane>(line);
  }
  show_more_ = &Find("Mode1/General/ShowMore");
  back_ = AddBookmark("Back", "button_general_backr");
  AddLabelButton("PageUp", "button_general_upr");
  AddLabelButton("PageDown", "button_general_downr");
  AddHint("ShowMore", "more", "ABR");
  AddHint("Back", "back", "ABD");
  OnWheel(
      Find("Mode1/CanvasChild/DocumentsArea"), [this] { PageUp(); }, [this] { PageDown(); });
  mode_ = MODE_BROWSER;
}

void StateDocuments::Release() {
  page_indicators_.Release();
  for (auto& row : documents_items_obj_) {
    if (row) row->GetNode().Destroy();
  }
  documents_items_obj_.clear();
}

void StateDocuments::EnterState() {
  ExtrasScreen::EnterState();
  Find(MODE_BROWSER).SetActive(IsBrowsing());
  Find(MODE_SINGLE).SetActive(!IsBrowsing());
  Pane().Reset();
  // No real alpha is negative, so the first Update in single mode is sure to pass the current one
  // on to the pictures.
  cg_alpha_ = -1;
  Save().OpenDocuments();
  StoryData().RetestAchievements(AchievementCategory::Documents);
  StoryData().RetestAchievements(AchievementCategory::ReadAllDocuments);
  sorted_documents_items_ = StoryData().GetDocumentsItems();
  // Sorted before the search, because the positions found below are positions in the sorted list
  // and a later sort would make them point to other documents.
  Collation::OfFile("DOCUMENTS2").Sort(sorted_documents_items_);
  const auto found = std::ranges::find(sorted_documents_items_, item_id_);
  const int stored =
      found == sorted_documents_items_.end() ? NONE : static_cast<int>(found - sorted_documents_items_.begin());
  if (IsBrowsing()) {
    OpenBrowser();
  } else {
    // Single mode expects item_id_ to be set before the screen is entered. Without it the error is
    // logged and the entry goes on.
    if (item_id_.empty()) LogError("Document Mode2 called at invalid time.");
    reading_item_index_ = stored;
  }
  RefreshContent();
  // Showing a one-page document reads it, so its row loses the new mark at once.
  if (IsBrowsing()) RefreshList();
}

void StateDocuments::OpenBrowser() {
  pager_.Reset(static_cast<int>(sorted_documents_items_.size()));
  // Stands when no document can be opened; otherwise the selection moves to the open one below.
  selected_item_index_ = 0;
  reading_item_index_ = NONE;
  // A document asked for by id wins. Without one the first unlocked document in the order of the
  // list is opened, and if all are locked the pane stays empty and the first row is selected.
  if (!item_id_.empty()) {
    const auto found = std::ranges::find(sorted_documents_items_, item_id_);
    if (found != sorted_documents_items_.end())
      reading_item_index_ = static_cast<int>(found - sorted_documents_items_.begin());
  } else {
    for (int i = 0; i < pager_.ItemCount() && reading_item_index_ == NONE; ++i) {
      if (IsUnlocked(i)) reading_item_index_ = i;
    }
  }
  if (reading_item_index_ != NONE) {
    selected_item_index_ = reading_item_index_;
    // The page follows, since the document may be far down the list.
    pager_.TurnTo(reading_item_index_);
  }
  RefreshList();
}

float StateDocuments::LeaveState() {
  const float time = ExtrasScreen::LeaveState();
  // Otherwise the next entry would open this document again instead of the first unlocked one.
  item_id_.clear();
  // Whichever way the screen is left, the link that opened it has been dealt with.
  if (StateBase* next = Ui().GetState(Ui().NextState())) next->HyperLinkClicked(false);
  return time;
}

void StateDocuments::Update() {
  ExtrasScreen::Update();
  // Also while fading out after leaving, so that the pictures fade with the text over the letter.
  if (IsBrowsing() || !canvas_cg_ || canvas_cg_->Alpha() == cg_alpha_) return;
  cg_alpha_ = canvas_cg_->Alpha();
  // The pictures get the canvas's alpha handed on here, and only when it has changed.
  single_pane_->SetPictureAlpha(cg_alpha_);
}

bool StateDocuments::OnCanvasClick() {
  // A click that the base has dealt with must not also close the single document.
  if (StateBase::OnCanvasClick()) return true;
  if (!IsBrowsing()) ReturnToPreviousState();
  return false;
}

bool StateDocuments::IsUnlocked(int index) const {
  // The range is tested first, so NONE and positions past the end count as locked and callers need
  // not check them.
  return index >= 0 && index < static_cast<int>(sorted_documents_items_.size()) &&
         Save().CheckDocumentsItemUnlocked(sorted_documents_items_[index]);
}

void StateDocuments::OnPadLost() {
  ExtrasScreen::OnPadLost();
  RefreshList();
}

void StateDocuments::RefreshList() {
  page_indicators_.Show(pager_);
  for (int r = 0; r < PER_PAGE; ++r) RefreshRow(*documents_items_obj_[r], pager_.First() + r);
  // Cleared before the early return, so that no overlay remains when the open document is on
  // another page.
  reading_row_->Clear();
  const int r = reading_item_index_ - pager_.First();
  if (reading_item_index_ == NONE || r < 0 || r >= PER_PAGE) return;
  // The document being read lies over its row.
  DocumentsItem& row = *documents_items_obj_[r];
  // The rows may have changed since the grid was last laid out, and the position read next would
  // be out of date.
  UpdateLayouts(*documents_anchor_);
  reading_row_->GetNode().SetWorldPosition(row.GetNode().WorldPosition());
  const std::string& id = sorted_documents_items_[reading_item_index_];
  const DocumentsData* data = StoryData().GetDocumentsItem(id);
  reading_row_->SetItemId(reading_item_index_ + 1, reading_item_index_, id, data ? data->Character : "");
  // The overlay shows the selection in place of the row beneath, which is blanked below so that
  // the two do not show through each other.
  reading_row_->SetItemStatus(reading_item_index_ == selected_item_index_ ? DocumentsItemStatus::UnlockedSelected
                                                                          : DocumentsItemStatus::Unlocked);
  reading_row_->SetItemNew(Save().CheckDocumentsItemNew(id));
  reading_row_->Refresh();
  row.SetItemStatus(DocumentsItemStatus::Empty);
  row.SetItemNew(false);
}

void StateDocuments::RefreshRow(DocumentsItem& row, int index) const {
  row.SetEnabled(Utility::UseGeneralPlatformControls());
  if (!pager_.Has(index)) return row.Clear();
  const std::string& id = sorted_documents_items_[index];
  const DocumentsData* data = StoryData().GetDocumentsItem(id);
  // The number shown counts from 1 and the position from 0, so the first document is number 1 at
  // position 0.
  row.SetItemId(index + 1, index, id, data ? data->Character : "");
  const bool selected = index == selected_item_index_;
  if (IsUnlocked(index)) {
    row.SetItemStatus(selected ? DocumentsItemStatus::UnlockedSelected : DocumentsItemStatus::Unlocked);
    row.SetItemNew(Save().CheckDocumentsItemNew(id));
  } else {
    row.SetItemStatus(selected ? DocumentsItemStatus::LockedSelected : DocumentsItemStatus::Locked);
    // A locked document never carries the new mark, whatever the save says.
    row.SetItemNew(false);
  }
  row.Refresh();
}

void StateDocuments::RefreshContent() {
  // NONE gives an empty id, which is loaded too, so that the pane does not keep the text of an
  // earlier document.
  item_id_ = reading_item_index_ >= 0 && reading_item_index_ < static_cast<int>(sorted_documents_items_.size())
                 ? sorted_documents_items_[reading_item_index_]
                 : std::string();
  Pane().Load(item_id_);
  // Only the general controls have this button, and it is of use only when there is a second page.
  if (IsBrowsing() && Utility::UseGeneralPlatformControls()) show_more_->SetActive(Pane().PageCount() > 1);
  ShowCurrentPageOfContents(0);
}

// Reaching the last page of an unlocked document marks it read, so a one-page document is read once it is shown.
void StateDocuments::ShowCurrentPageOfContents(int page) {
  Pane().ShowPage(page);
  // The page has to be shown first, as the pane is asked about the page now on show. A locked
  // document, or none at all, is never marked as read.
  if (!Pane().IsOnLastPage() || !IsUnlocked(reading_item_index_)) return;
  Save().MarkDocumentsItemAsRead(item_id_);
  StoryData().RetestAchievements(AchievementCategory::ReadAllDocuments);
}

void StateDocuments::ShowMoreContents() {
  if (IsFading()) return;
  Sound().PlayButtonClick2();
  // Wraps round: with 3 pages, page 0 goes to 1, 1 to 2 and 2 back to 0.
  ShowCurrentPageOfContents((Pane().Page() + 1) % Pane().PageCount());
  // This may have been the last page, which takes away the new mark in the list.
  if (IsBrowsing()) RefreshList();
}

void StateDocuments::ReadSelectedItem() {
  if (IsFading()) return;
  reading_item_index_ = selected_item_index_;
  RefreshContent();
  RefreshList();
}

void StateDocuments::TurnPage(int pages) {
  // Moves the list alone. The selection and the open document stay where they are, perhaps on a
  // page out of sight.
  if (IsFading() || !IsBrowsing() || !pager_.CanTurn(pages)) return;
  Sound().PlayPageTurn();
  pager_.Turn(pages);
  RefreshList();
}

void StateDocuments::MoveTo(int index, bool boop_on_failure) {
  if (index == NONE) {
    if (boop_on_failure) Sound().PlayBoop();
    return RefreshList();
  }
  const int page_before = pager_.Page();
  selected_item_index_ = index;
  // The page changes only if the target lies on another one, and comparing it with the page before
  // picks the sound.
  pager_.TurnTo(index);
  if (pager_.Page() == page_before) {
    Sound().PlayButtonClick2();
  } else {
    Sound().PlayPageTurn();
  }
  ReadSelectedItem();
}

void StateDocuments::MoveAlong(int step, bool boop_on_failure) {
  int found = NONE;
  // Walks past locked documents to the next unlocked one, over page ends too, and stops at the
  // ends of the list without wrapping. If 4 is selected and 5 and 6 are locked, a step down lands
  // on 7.
  for (int i = selected_item_index_ + step; i >= 0 && i < pager_.ItemCount() && found == NONE; i += step) {
    if (IsUnlocked(i)) found = i;
  }
  MoveTo(found, boop_on_failure);
}

void StateDocuments::MoveAcross(int step, bool boop_on_failure, bool or_to_the_end) {
  // The row the cursor would like to keep on the other page.
  const int row = selected_item_index_ % PER_PAGE;
  int winner = NONE;
  if (pager_.CanTurn(step)) {
    // Page by page away from the shown one; the first page with anything unlocked decides, by the nearest row.
    for (int page = pager_.Page() + step; page >= 0 && page < pager_.PageCount() && winner == NONE; page += step) {
      const int first = page * PER_PAGE;
      // The last page may be short, so its end is cut to the length of the list.
      const int last = std::min(first + PER_PAGE, pager_.ItemCount()) - 1;
      // Larger than any real distance, which is at most PER_PAGE - 1, so the first unlocked
      // document found is taken for the time being.
      int best = PER_PAGE;
      // Scanning runs in the direction of the move, and only a smaller distance replaces the
      // winner, so a tie goes to the one met first. From row 2, with rows 1 and 3 unlocked, a move
      // right picks row 1 and a move left picks row 3.
      for (int i = step < 0 ? last : first; i >= first && i <= last; i += step) {
        if (!IsUnlocked(i)) continue;
        const int distance = std::abs(i % PER_PAGE - row);
        if (distance < best) {
          best = distance;
          winner = i;
        }
      }
    }
  }
  if (winner != NONE) {
    Sound().PlayPageTurn();
    selected_item_index_ = winner;
    pager_.TurnTo(winner);
    return ReadSelectedItem();
  }
  // No page that way has an unlocked document. The pad's directions then jump to the first or last
  // unlocked one in the list; L1 and R1 do not.
  if (or_to_the_end && selected_item_index_ >= 0) {
    int end = NONE;
    for (int i = 0; i < pager_.ItemCount(); ++i) {
      if (!IsUnlocked(i)) continue;
      // Going left keeps the first unlocked position, while going right overwrites it up to the
      // last.
      if (step < 0 && end == NONE) end = i;
      if (step > 0) end = i;
    }
    // Only a jump in the direction pressed counts; if the cursor is already there, or beyond, the
    // step is refused.
    if (end != NONE && (step < 0 ? end < selected_item_index_ : end > selected_item_index_)) {
      Sound().PlayButtonClick2();
      selected_item_index_ = end;
      return ReadSelectedItem();
    }
  }
  if (boop_on_failure) Sound().PlayBoop();
  RefreshList();
}

void StateDocuments::OnDirection(HeldStep step) {
  // A held direction that runs into the end sounds once and not at each repeat.
  const bool boop = !step.is_repeat;
  switch (step.direction) {
    case PadDirection::LEFT: return MoveAcross(-1, boop, true);
    case PadDirection::RIGHT: return MoveAcross(+1, boop, true);
    case PadDirection::DOWN: return MoveAlong(+1, boop);
    case PadDirection::UP: return MoveAlong(-1, boop);
  }
}

bool StateDocuments::SetSelectedItemIndex(int index) {
  // Returns true only when the selection really moved, so repeated reports for the same row
  // neither refresh the list nor count as a change.
  if (IsFading() || index == selected_item_index_ || !IsUnlocked(index)) return false;
  selected_item_index_ = index;
  RefreshList();
  return true;
}

void StateDocuments::ClickToReadItem(int index) {
  if (IsFading()) return;
  Sound().PlayButtonClick2();
  if (index != selected_item_index_) selected_item_index_ = index;
  // Clicking the open document again does not reload it, so the pane keeps the page the reader had
  // reached.
  if (selected_item_index_ != reading_item_index_) ReadSelectedItem();
}

void StateDocuments::OnButtonConfirm() {
  if (IsFading()) return;
  // The first press opens the selected document; once it is open, further presses leaf through its
  // pages. In single mode there is no list, so only the leafing remains.
  if (IsBrowsing() && selected_item_index_ != reading_item_index_) {
    if (!IsUnlocked(selected_item_index_)) return;
    Sound().PlayButtonClick2();
    return ReadSelectedItem();
  }
  if (Pane().PageCount() > 1) ShowMoreContents();
}

void StateDocuments::OnButtonTriggerL1() {
  // Passes false for the jump to the end: the triggers change page or sound the refusal.
  if (IsBrowsing() && !IsFading()) MoveAcross(-1, true, false);
}

void StateDocuments::OnButtonTriggerR1() {
  if (IsBrowsing() && !IsFading()) MoveAcross(+1, true, false);
}

void StateDocuments::ReturnToPreviousState() {
  // Keeps a second press during the fade from asking for the change of screen twice.
  if (IsFading()) return;
  if (IsBrowsing()) {
    Sound().PlayButtonClick1();
  } else {
    Sound().PlayBlockPutDown();
  }
  back_.StartAnimation();
  Game().ReturnToPreviousState();
}
