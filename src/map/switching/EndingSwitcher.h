// Ending switching on the map: the player walks the sides of the selected letter in an enlarged window and picks for
// each an ending that one submission gave together with the others; the choices are saved with the last side.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Timer.h"
#include "engine/scene/Node.h"
#include "map/switching/EndingSlots.h"

class LevelInformationV5;
class LevelBlockLogicV5;
class StateMenuLevel2;

class EndingSwitcher {
 public:
  // After a confirmation the window lingers this long before it folds away and the map moves on.
  static constexpr float CONFIRM_SWITCHING_ENDING = 0.1f;
  // The next side's window comes up this long after the camera sets off towards it.
  static constexpr float NEXT_ROW_DELAY = 0.05f;
  // What the folding window takes before the mask lifts.
  static constexpr float STEP_TIME = 0.15f;

  EndingSwitcher(StateMenuLevel2& map, engine::Node& mask, engine::Node& window_parent);
  ~EndingSwitcher();

  bool IsRunning() const;
  std::string LevelId() const;
  const EndingSlots& Slots() const { return slots_; }
  const LevelInformationV5& Window() const { return *window_; }
  bool IsSelectable(const std::string& ending_id) const;

  // From the selected side's window, when it offers at least two endings.
  void OnEnterEndingSwitchingMode();
  // Left and right: the ending before or after that may be chosen, round the ends.
  void OnPrevEnding();
  void OnNextEnding();
  void OnOkEndingSwitchingMode();
  void OnBackOrCancelEndingSwitchingMode();
  // Leaving the map: nothing is saved and the map is left as it was.
  void Abort();
  // The pointer over a slot chooses it; a click on the window chooses what is under it and confirms.
  void Update();
  void OnWindowClicked();
  // A step is under way: the window opens, folds or waits to.
  bool IsBusy() const;

 private:
  void StepEnding(int step);
  // Back out at the first side, leaving the saved choices as they were; else back to the side before.
  void OnExitEndingSwitchingMode();
  void OnPrevSideEndingSwitchingMode();
  // The block of the side after (before) the one being chosen.
  LevelBlockLogicV5* GetNextBlockLogic() const;
  LevelBlockLogicV5* GetPrevBlockLogic() const;
  LevelBlockLogicV5* NeighbourBlock(int (*neighbour)(int rows, int window)) const;
  void ShowRow(LevelBlockLogicV5& block);
  // Folds the window away after a confirmation; the mask lifts `lift_after` later, or stays with 0.
  void CloseAfterConfirm(float lift_after, std::function<void()> then = {});
  void LiftMask();
  // The letter's row windows, or only the one holding `only`, show the saved choices or those of the run.
  void RedrawRowWindows(const LevelBlockLogicV5* only, bool consider_temp_values);
  // The slot under the pointer, when it may be chosen; true when that changed the choice.
  bool ChooseUnderPointer(bool or_first);
  // Takes `ending_id` for the side being chosen, and shows it on the ring and on the map's blocks.
  void Choose(const std::string& ending_id);

  StateMenuLevel2& map_;
  engine::Ref<engine::Node> mask_;
  std::unique_ptr<LevelInformationV5> window_;
  EndingSlots slots_;
  engine::Ref<LevelBlockLogicV5> first_;
  engine::Timer pending_;  // the next delayed step of the run
  int hovered_ = -1;
  bool inside_ = false;
};
