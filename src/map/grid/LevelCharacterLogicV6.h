// The portrait at the top of a person's column: who writes there, as far as the story has let the player know.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "map/grid/BlockRules.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class LevelCharacterLogicV6 : public engine::Tracked {
 public:
  // The portrait hangs this far below the top of the map; once the view has scrolled further, it follows the view.
  static constexpr float MAGIC_NUMBER_FOR_NAMES_IN_TOP = 102;
  // Measured on the first portrait made: how tall it stands, for what must keep clear of it.
  static float DefaultHeaderHeight;

  // `widget` is the header's pooled object, or null when the pool had none.
  LevelCharacterLogicV6(engine::Node* widget, std::string name_code);
  LevelCharacterLogicV6(const LevelCharacterLogicV6&) = delete;
  // Gives the widget back to its pool.
  ~LevelCharacterLogicV6();

  const std::string& GetNameCode() const { return name_code_; }
  engine::Node* Widget() const { return RtHeader.Get(); }
  // A locked person shows no portrait; otherwise the portrait of what is known of them: nothing, the name, the face,
  // or both, and a second face that some earn.
  void Refresh(const UnlockIds& unlock_level_ids = {});
  // Across, over the column's anchor.
  void SetPosition(int m);
  // Up and down, from where it hangs: negative once the view has scrolled past the margin.
  void SetOffset(float delta_y);

  bool locked_ = true;

 private:
  engine::Ref<engine::Node> RtHeader;
  engine::Ref<engine::Image> ImageHeader;
  engine::Ref<engine::Button> ButtonHeader;
  std::string name_code_;
  std::string shown_;  // the portrait's picture
  static float default_header_y_;
};
