// One row of the music player's list: a track's title, or question marks while it is locked.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LocalizedText;

enum class MusicsItemStatus { Locked = 0, Unlocked = 1, Purchased = 2, Playing = 3 };

// The template is the scene document ui/extras/MusicsItem; the screen makes its rows from it once.
class MusicsItem : public engine::Component, public engine::PointerHandler {
 public:
  void SetItemId(int number, std::string id);
  void SetItemStatus(MusicsItemStatus status);
  // New tracks have no mark of their own in this list.
  void SetItemNew(bool) {}
  void Refresh();

  int Number() const { return number_; }
  const std::string& Id() const { return id_; }
  MusicsItemStatus ItemStatus() const { return status_; }

  void OnCreated() override;
  bool Takes(engine::Gesture gesture) const override;
  void OnPointerClick(const engine::PointerEvent& event) override;
  void OnPointerEnter(const engine::PointerEvent& event) override;
  void OnInitializePotentialDrag(const engine::PointerEvent& event) override;
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

 private:
  void Forward(const char* route, const engine::PointerEvent& event);

  engine::Ref<engine::Image> this_image_;
  engine::Ref<engine::Node> GoPlayingLeft;
  engine::Ref<engine::Node> GoPlayingRight;
  engine::Ref<engine::Text> TextItemName;
  engine::Ref<LocalizedText> LtItemName;
  int number_ = 0;
  std::string id_;
  MusicsItemStatus status_ = MusicsItemStatus::Locked;
};
