// One row of the events: a tick and the scene's title once it has been seen, else nothing.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace engine {
class Text;
}  // namespace engine

class LocalizedText;

// The template is the scene document ui/extras/EventsItem.
class EventsItem : public engine::Component, public engine::PointerHandler {
 public:
  void SetItemId(int index, std::string id);
  void Refresh();

  int Index() const { return index_; }
  const std::string& Id() const { return id_; }
  bool IsUnlocked() const { return is_unlocked_; }

  void OnCreated() override;
  void OnPointerClick(const engine::PointerEvent& event) override;
  void OnPointerEnter(const engine::PointerEvent& event) override;

 private:
  engine::Ref<engine::Node> GoCheck;
  engine::Ref<engine::Text> TextItemName;
  engine::Ref<LocalizedText> LtItemName;
  int index_ = -1;
  std::string id_;
  bool is_unlocked_ = false;
};
