// Ending switching on the map: the player walks the sides of the selected letter in an enlarged window and picks for
// each an ending that one submission gave together with the others; the choices are saved with the last side.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "map/switching/EndingSlots.h"

class InformationWindow;
class LevelBlockLogicV5;
class StateMenuLevel2;

class EndingSwitcher {
 public:
  static constexpr float WINDOW_SCALE = 2;

  EndingSwitcher(StateMenuLevel2& map, engine::Node& mask, engine::Node& window_parent);
  ~EndingSwitcher();

  bool IsRunning() const;
  std::string LevelId() const;
  const EndingSlots& Slots() const { return slots_; }
  bool IsSelectable(const std::string& ending_id) const;

  // From the selected side's window, when it offers at least two endings.
  void Enter();
  // Left -1, right +1: the next ending that may be chosen.
  void MoveCursor(int step);
  void Confirm();
  void BackOrCancel();
  // Leaving the map: nothing is saved and the map is left as it was.
  void Abort();

 private:
  void ShowRow(LevelBlockLogicV5& block);
  void Close();
  LevelBlockLogicV5* RowBlock(int side) const;

  StateMenuLevel2& map_;
  engine::Ref<engine::Node> mask_;
  std::unique_ptr<InformationWindow> window_;
  EndingSlots slots_;
  engine::Ref<LevelBlockLogicV5> first_;
};
