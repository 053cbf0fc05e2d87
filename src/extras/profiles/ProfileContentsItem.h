// One line of a profile page: a bullet and the text that the group shows now, or a placeholder while it is locked.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}  // namespace engine

class LocalizedText;

// The template is the scene document ui/extras/ProfileContentsItem.
class ProfileContentsItem : public engine::Component {
 public:
  // Empty for a locked group.
  void SetItemId(std::string item_id);
  void Refresh();
  const std::string& ItemId() const { return item_id_; }
  engine::Text& Right() const { return *TextRight; }

  void OnCreated() override;

 private:
  engine::Ref<engine::Text> TextLeft;
  engine::Ref<LocalizedText> LtLeft;
  engine::Ref<engine::Text> TextRight;
  engine::Ref<LocalizedText> LtRight;
  std::string item_id_;
};
