// The ending screen: performs the new ending of each side that has one, then returns to the board.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Arrangement.h"
#include "engine/core/Timer.h"
#include "letter/ReadingScreen.h"
#include "shell/Controls.h"

class PadHandler;
class ConsoleInputHandlerStateEnding;

class StateEnding : public ReadingScreen {
 public:
  static constexpr int ID = STATE_ENDING;

  explicit StateEnding(std::string canvas_name);
  ~StateEnding() override;

  void Init() override;
  void EnterState() override;
  void OnPadLost() override;
  float LeaveState() override;
  void LeftState() override;
  bool OnCanvasClick() override;
  void Hide(bool hide, Effect effect, bool use_overlay = true) override;
  void Update() override;

  // The side to be played first.
  void SetLevelID(const std::string& level_id, int side);
  // Without a side, the first one with a new ending goes first.
  void SetLevelID(const std::string& level_id) override;

  // A tutorial that began on this screen has ended.
  void OnDialogRead();
  void GotoDocumentsItem(const std::string& target) override;
  // Once the red line has covered the screen.
  void ReadNextEndingContinue();

  // The ending letter of a side: the submitted arrangement from the first sentence that an ending wrote.
  static std::vector<std::string> LoadContentIds(const std::string& level_id, int side);

  // The pad.
  void OnButtonConfirm();
  void OnButtonCancel();
  void OnButtonPlay();
  void GotoPrevDictionaryItem();
  void GotoNextDictionaryItem();

  bool IsSwitchingAnotherEnding() const { return is_switching_another_ending_; }
  // Whether that side has been played during this visit.
  bool IsRead(int side) const { return IsSide(side) && read_[side]; }

 private:
  // Reading.
  int RevealLine(int n) override;
  void ReadLetterDone() override { ReadEndingDone(); }
  void UpdateNextArrow() override;

  void Refresh();
  void Reset();
  void LoadLines();
  void LoadCG();
  void UpdateCgPrefetch();
  void RefreshHyperlinks();
  void UpdateButtonDisplay();
  void ReadEnding();
  void OnLineEnded(int n);
  void ReadEndingDone();
  void FinishVisit();
  bool ProceedToNextContent() override;
  void UpdateReadingKeys();
  void UpdateSwipe();

  // Sides.
  bool IsDue(int side) const;
  // The side played after this one: the next when it is due, else the previous on a three-sided letter.
  std::optional<int> FollowingSide() const;
  void ReadNextEnding();
  std::string EndingOf(int side) const;

  LinkNavigator::View LinkView() const;
  bool IsLinkStepRefused() const;

  std::array<std::string, 3> ending_ids_;
  std::array<bool, 3> read_{};
  bool is_switching_another_ending_ = false;
  bool update_cpc_for_tip_ = false;
  // The visit ended while the screen was still fading in; the board follows once it has.
  bool leave_when_faded_in_ = false;

  friend class ConsoleInputHandlerStateEnding;
  std::unique_ptr<PadHandler> handler_;

  // Where the last revealed character ends.
  engine::Vec2 sp_next_at_{0, 0};
  ConsoleTip cpc_keywords_;
  ConsoleTip cpc_keywords_cancel_;
  engine::Timer switching_timer_;
};
