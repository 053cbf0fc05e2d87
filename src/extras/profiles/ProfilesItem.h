// One portrait of the profiles list; invisible until the person's name is known.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Text;
class Texture;
}  // namespace engine

class LocalizedText;

// The template is the scene document ui/extras/ProfilesItem.
class ProfilesItem : public engine::Component, public engine::PointerHandler {
 public:
  void SetNameCode(std::string name_code, bool locked);
  void SetIndex(int index) { index_ = index; }
  int GetIndex() const { return index_; }
  void SetItemNew(bool is_new);
  void SetSelected(bool selected);
  void Refresh();

  const std::string& NameCode() const { return name_code_; }
  bool IsLocked() const { return locked_; }
  bool IsSelected() const { return selected_; }

  void OnCreated() override;
  void OnPointerEnter(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;

 private:
  void OnClick();
  void Hover(bool selected);

  engine::Ref<engine::RawImage> ImageAvatar;
  engine::Ref<engine::Button> ButtonAvatar;
  engine::Ref<engine::Node> GoNewItem;
  engine::Ref<engine::Text> TextNewItem;
  engine::Ref<LocalizedText> LtNewItem;
  engine::Ref<engine::Image> ImageBGItem;
  engine::Ref<engine::Texture> spr_selected_;
  engine::Ref<engine::Texture> spr_not_selected_;
  engine::Color fig_color_;
  std::string name_code_;
  bool locked_ = true;
  bool selected_ = false;
  int index_ = -1;
};
