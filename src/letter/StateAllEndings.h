// The endings browser: a tag for every ending of one side, and the text of whichever is chosen.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "letter/LetterContent.h"
#include "shell/Controls.h"
#include "shell/StateBase.h"

namespace engine {
class Image;
class Node;
class ScrollView;
class Skeleton;
}  // namespace engine
class HeldDirections;
class LetterRankTag;
class LineColumn;
class PadHandler;
class ConsoleInputHandlerStateAllEndings;
struct HeldStep;
enum class PadDirection;

class StateAllEndings : public StateBase {
 public:
  static constexpr int ID = STATE_ALLENDINGS;
  static constexpr int ENDINGS_PER_ROW = 3;

  explicit StateAllEndings(std::string canvas_name);
  ~StateAllEndings() override;

  void Init() override;
  void EnterState() override;
  void OnPadLost() override;
  float LeaveState() override;
  void Update() override;

  void SetLevelID(const std::string& level_id, const std::string& name_code);
  // For the writer that the save remembers last.
  void SetLevelID(const std::string& level_id) override;

  void OnReturnToLetter();
  void OnLetterMoved(engine::Vec2 position);

  void ReadNextSide();
  void ReadPrevSide();
  // Once the red line has covered the screen.
  void ReadNextSideContinue();
  void ReadPrevSideContinue();

  // The pad.
  void OnButtonConfirm();
  void OnButtonCancel() { OnReturnToLetter(); }
  void OnButtonTriggerL1();
  void OnButtonTriggerR1();
  void OnRStickY(float value) { rs_vertical_ = value; }
  HeldDirections& Held() const { return *held_; }

  // Shows that ending's text; an unreached one boops.
  void OnSwitchNewEnding(int index);
  bool IsLinkFeatureEnabled() const;

  int Side() const { return side_; }
  const std::vector<std::string>& EndingIds() const { return end_ids_; }
  int SelectedEndingIndex() const { return selected_ending_index_; }
  int CursorIndex() const { return options_last_selected_index_; }
  LetterRankTag& Tag(int index) const;
  const LetterContent& Content() const { return content_; }
  const LineColumn& Column() const { return *column_; }

 private:
  void InitUIFitting();
  void Reset();
  void ShowBookmarks();
  void Refresh();
  void LoadEnding(int index);
  // Shows that ending in place of the one shown.
  void LoadNewEnding(int index);
  std::vector<std::string> ReplaceLetterContent(const std::vector<std::string>& ids, int index) const;
  void RefreshTextComponents();
  void RefreshRankTag();
  void PlaceMarker(int index);
  void UpdateNextArrow();
  void SetAreaY(float y);
  float ScrollRange() const;
  bool IsBusy() const;
  bool IsEndingSelectable(int index) const;
  int EndingCount() const { return static_cast<int>(end_ids_.size()); }
  int DefaultIndex() const;
  // The default ending for an index out of range.
  std::string EndingAt(int index) const;

  // The cursor.
  void UpdateOptions(bool selected, int index);
  void UpdatePointer();
  int TagUnderPointer() const;
  void OnDirection(const HeldStep& step);
  // Answers the index that the cursor goes to, or nothing at an edge.
  std::optional<int> StepFrom(int index, PadDirection direction) const;

  void MoveToSide(bool next);
  void ContinueToSide(bool next);
  // The nearest side that way whose letter has been read.
  int ReadSideTowards(bool next) const;
  std::string NameCode() const;

  int side_ = 0;
  int rowcount_ = 1;
  int target_side_ = 0;
  std::vector<std::string> end_ids_;
  std::vector<std::string> available_end_ids_;
  std::vector<std::string> ranks_to_show_;
  EndingHistory history_;
  int selected_ending_index_ = -1;
  LetterContent content_;

  std::vector<engine::Ref<LetterRankTag>> letter_rank_tags_;
  std::set<std::string> missing_headers_;
  bool options_selected_ = false;
  int options_last_selected_index_ = -1;
  bool options_mouse_moved_ = false;
  std::optional<engine::Vec2> last_mouse_position_;
  float rs_vertical_ = 0;
  float area_y_ = 0;

  std::unique_ptr<LineColumn> column_;
  std::unique_ptr<HeldDirections> held_;
  friend class ConsoleInputHandlerStateAllEndings;
  std::unique_ptr<PadHandler> handler_;

  engine::Ref<engine::Node> rt_canvas_child_;
  engine::Ref<engine::Node> rt_ending_switcher_;
  engine::Ref<engine::Node> rt_rank_tags_;
  engine::Ref<engine::Node> rt_marker_;
  engine::Ref<engine::ScrollView> sr_scroll_view_;
  engine::Ref<engine::Node> rt_area_;
  engine::Ref<engine::Skeleton> sp_next_;
  engine::Ref<engine::Image> img_header_;
  engine::Ref<engine::Node> gpc_root_;
  engine::Ref<engine::Node> cpc_root_;
  Bookmark gpc_link_, gpc_back_;
  ConsoleTip cpc_link_;
};
