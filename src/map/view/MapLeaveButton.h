// The map's leave button: it shows once the best closing is earned, and starts that closing when pressed.
#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Node;
class Skeleton;
}  // namespace engine

class MapLeaveButton {
 public:
  static constexpr char ANIMATION[] = "animation";
  static constexpr char HOVER_ANIMATION[] = "animation_hover";

  explicit MapLeaveButton(engine::Node& button) : button_(&button) {}

  void EnableLeave(bool enable);
  void OnClicked();
  void OnHovered();
  void OnExit();
  // The look for these controls and this machine.
  engine::Skeleton* Look() const;

 private:
  engine::Ref<engine::Node> button_;
};
