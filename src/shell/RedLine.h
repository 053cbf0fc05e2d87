// The page turn between the sides of a letter: the sheet fades in, a red stroke crosses it, and the screen behind
// changes while it is covered.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Timer.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

class RedLine : public engine::Tracked {
 public:
  // Finds "CanvasRedLine" and its "RedLine", and hides them.
  void Init();

  // Once the sheet covers the screen, the screen manager is told to go on.
  void Show();
  void Hide();
  bool IsShowing() const { return is_showing_; }

 private:
  engine::Ref<engine::Node> canvas_;
  engine::Ref<engine::CanvasGroup> group_;
  engine::Ref<engine::Node> line_;
  engine::Timer covered_;
  engine::Timer switch_off_;
  bool is_showing_ = false;
};
