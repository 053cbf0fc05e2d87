// The dictionary of the keywords in letters: a list to browse, or one document laid over the letter being read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "extras/ExtrasScreen.h"
#include "extras/common/PageIndicators.h"
#include "extras/common/Pager.h"

class DocumentPane;
class DocumentsItem;

class StateDocuments : public ExtrasScreen {
 public:
  static constexpr int ID = STATE_DOCUMENTS;
  static constexpr char MODE_BROWSER[] = "Mode1";
  static constexpr char MODE_SINGLE[] = "Mode2";
  static constexpr int DOCUMENTS_ITEM_PER_PAGE = 8;
  static constexpr int NONE = -1;

  explicit StateDocuments(std::string canvas_name);
  ~StateDocuments() override;

  // For the next entry. The id is forgotten on leaving; the mode stays.
  void SetItemId(std::string item_id) { item_id_ = std::move(item_id); }
  void SetMode(std::string mode) { mode_ = std::move(mode); }
  // While the screen shows: the document being read, or empty.
  const std::string& ItemId() const { return item_id_; }
  bool IsBrowsing() const { return mode_ == MODE_BROWSER; }
  const Pager& Pages() const { return pager_; }

  void Init() override;
  void Release() override;
  void EnterState() override;
  void OnPadLost() override;
  // Also clears the link flag of the screen that it goes back to.
  float LeaveState() override;
  void Update() override;
  bool OnCanvasClick() override;

  // These turn the list's pages, and leave the selection where it is.
  void PageUp() { TurnPage(-1); }
  void PageDown() { TurnPage(+1); }
  // The next page of the document itself.
  void ShowMoreContents();
  void ReturnToPreviousState();

  // For the rows. The first answers whether the selection changed.
  bool SetSelectedItemIndex(int index);
  void ClickToReadItem(int index);

  void OnButtonConfirm();
  void OnButtonCancel() { ReturnToPreviousState(); }
  void OnButtonTriggerL1();
  void OnButtonTriggerR1();

 private:
  engine::Node& Chrome() const override { return Find(MODE_BROWSER); }
  bool FadesThroughOverlay() const override { return IsBrowsing(); }
  bool RefusesDirections() const override { return IsFading() || !IsBrowsing(); }
  void OnDirection(HeldStep step) override;

  DocumentPane& Pane() const { return IsBrowsing() ? *browser_pane_ : *single_pane_; }
  bool IsUnlocked(int index) const;
  void OpenBrowser();
  void TurnPage(int pages);
  void MoveAlong(int step, bool boop_on_failure);
  void MoveAcross(int step, bool boop_on_failure, bool or_to_the_end);
  void MoveTo(int index, bool boop_on_failure);
  void ReadSelectedItem();
  void RefreshContent();
  void ShowCurrentPageOfContents(int page);
  void RefreshList();
  void RefreshRow(DocumentsItem& row, int index) const;

  std::string mode_ = MODE_BROWSER;
  std::string item_id_;
  std::vector<std::string> sorted_documents_items_;
  Pager pager_{DOCUMENTS_ITEM_PER_PAGE};
  int selected_item_index_ = 0;
  int reading_item_index_ = NONE;
  // The canvas alpha that the pictures of a single document were last tinted with; below 0 before the first frame.
  float cg_alpha_ = -1;

  PageIndicators page_indicators_;
  std::vector<engine::Ref<DocumentsItem>> documents_items_obj_;
  engine::Ref<engine::Node> documents_anchor_;
  engine::Ref<DocumentsItem> reading_row_;
  engine::Ref<engine::Node> show_more_;
  std::unique_ptr<DocumentPane> browser_pane_;
  std::unique_ptr<DocumentPane> single_pane_;
};
