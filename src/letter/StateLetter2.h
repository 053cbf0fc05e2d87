// The letter screen: one side of a level, performed line by line or laid out whole with its buttons.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Timer.h"
#include "letter/ReadingScreen.h"
#include "shell/Controls.h"

namespace engine {
class ScrollView;
}  // namespace engine
class HeldDirections;
class PadHandler;
class ConsoleInputHandlerStateLetter2;
struct HeldStep;

class StateLetter2 : public ReadingScreen {
 public:
  static constexpr int ID = STATE_LETTER;
  enum ReadingMode { MODE_DISPLAY = 0, MODE_TEXT = 1 };
  static constexpr int STAGE_UNREAD = 0;
  static constexpr int STAGE_READ = 1;
  static constexpr int STAGE_COOLDOWN = 2;

  static constexpr float AREA_HYPERLINK_UPPER_BOUND = 0.092f;
  static constexpr float AREA_HYPERLINK_LOWER_BOUND = 0.908f;

  explicit StateLetter2(std::string canvas_name);
  ~StateLetter2() override;

  // The track of a side with that ending: the ending's own, or else the side's.
  static std::string GetDefaultBgm(const std::string& level_id, int side, const std::string& ending_id);
  // An empty name is the letters' own tune.
  static void PlayBGM(const std::string& music);

  void Init() override;
  void EnterState() override;
  void OnPadLost() override;
  float LeaveState() override;
  void LeftState() override;
  bool OnCanvasClick() override;
  void Hide(bool hide, Effect effect, bool use_overlay = true) override;
  void Update() override;

  using StateBase::SetLevelID;
  void SetLevelID(const std::string& level_id, const std::string& name_code);

  ReadingMode GetReadingMode() const { return reading_mode_; }
  int GetStage() const { return stage_; }
  bool IsAllEndingsFeatureCurrentlyEnabled() const;
  bool IsPlayFeatureCurrentlyEnabled() const;
  bool IsActionCutFeatureCurrentlyEnabled() const;
  // The first line of an unread letter waits for this while a tutorial speaks.
  void AppendShowLine();

  void OnPlay();
  void OnReturnToHome();
  void OnSwitchReadingMode(bool slow_fadeout);
  void OnButtonAllEndings();
  void GotoDocumentsItem(const std::string& target) override;
  void OnLetterMoved(engine::Vec2 position);

  void ReadNextLetter();
  void ReadPrevLetter();
  // Once the red line has covered the screen.
  void ReadNextLetterContinue();
  void ReadPrevLetterContinue();

  // The pad.
  void OnButtonConfirm();
  void OnButtonCancel();
  void OnButtonPlay();
  void OnButtonLink();
  void OnButtonTriggerL1();
  void OnButtonTriggerR1();
  void OnButtonActionCutPressed();
  void OnRStickY(float value) { rs_vertical_ = value; }
  HeldDirections& Held() const { return *held_; }

  // Where the last revealed character ends, for the next-page arrow.
  float SpNextX = 0;
  float SpNextY = 0;

 private:
  // Reading.
  int RevealLine(int n) override;
  void ReadLetterDone() override;
  void UpdateNextArrow() override;

  void Refresh();
  void RefreshReadMode();
  void LoadLines();
  void LoadCG();
  void UpdateCgPrefetch();
  void Reset();
  void StartReadLetter();
  // From the first line, with shadows on.
  void StartShowLine();
  void OnLineEnded(int n);
  void CallbackHide();
  void RefreshHyperlinks();
  std::string ShownEndingId() const;

  void UpdateReadingKeys();
  void UpdateSwipe();
  void OnTapSlide();
  void UpdateTextMode();
  bool ProceedToNextContent() override;

  // Buttons and moves.
  void UpdateButtonDisplay();
  bool UnreadLetterExist() const;
  void HandOverMusic(int target);
  void MoveToSide(bool next);
  void ContinueToSide(bool next);
  void GotoAllEndings();

  // The pad hints of the button bar.
  void SetConsoleButtonsActive(bool active);
  bool IsConsoleButtonsAllInactive() const;

  // Links.
  LinkNavigator::View LinkView() const;
  LinkNavigator::Place PlaceInText(const LinkNavigator::PadLink& link) const;
  // Whether a keyword can be reached now: in the text the pad scrolls through, or on the performed page.
  bool IsHyperlinkWithinScreen(const LinkNavigator::PadLink& link) const;
  // In the text: between the bounds of the view, or above its upper bound.
  bool IsHyperlinkWithinModeText(const LinkNavigator::PadLink& link) const;
  bool IsHyperlinkAboveModeText(const LinkNavigator::PadLink& link) const;
  // The top of a keyword's first row and the bottom of its last, in the scroll view; none once its rows have gone.
  std::optional<std::pair<float, float>> LinkSpanInView(const LinkNavigator::PadLink& link) const;
  void ScrollToLink(const LinkNavigator::PadLink& link, bool to_upper_edge);
  void OnDirection(const HeldStep& step);
  bool IsDirectionRefused() const;
  float ScrollRange() const;
  void SetAreaY(float y);

  EndingHistory history_;
  int selected_ending_index_ = 0;
  int stage_ = STAGE_UNREAD;
  ReadingMode reading_mode_ = MODE_TEXT;

  std::unique_ptr<HeldDirections> held_;
  friend class ConsoleInputHandlerStateLetter2;
  std::unique_ptr<PadHandler> handler_;

  engine::Ref<engine::ScrollView> sr_scroll_view_;
  engine::Ref<engine::Node> rt_area_;
  engine::Vec2 sp_next_default_{0, 0};
  engine::Ref<engine::Node> upc_clear_level_data_;

  engine::Ref<engine::Node> gpc_root_;
  Bookmark gpc_play_, gpc_link_red_, gpc_link_, gpc_perform_, gpc_endings_, gpc_back_;
  std::map<std::string, ConsoleTip> cpc_console_tips_;

  float rs_vertical_ = 0;
  float area_y_ = 0;
  engine::Timer reading_done_timer_;
  engine::Timer mode_switch_timer_;
};
