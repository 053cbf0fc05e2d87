// One row of the documents' list: number, name and the colour of the person it is about, or a shadow while locked.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

class LocalizedText;

enum class DocumentsItemStatus { Empty = 0, Locked = 1, Unlocked = 2, LockedSelected = 3, UnlockedSelected = 4 };

// The template is the scene document ui/extras/DocumentsItem.
class DocumentsItem : public engine::Component, public engine::PointerHandler {
 public:
  void SetItemId(int number, int index, std::string id, std::string name_code);
  void SetItemStatus(DocumentsItemStatus status);
  void SetItemNew(bool is_new);
  // No document: nothing shows and a click reads nothing.
  void Clear();
  void Refresh();

  int Number() const { return number_; }
  int Index() const { return index_; }
  const std::string& Id() const { return id_; }
  const std::string& NameCode() const { return name_code_; }
  DocumentsItemStatus ItemStatus() const { return status_; }
  bool IsNew() const;

  void OnCreated() override;
  void OnPointerClick(const engine::PointerEvent& event) override;
  void OnPointerEnter(const engine::PointerEvent& event) override;

 private:
  engine::Ref<engine::Node> GoBackground;
  engine::Ref<engine::Node> GoSelected;
  engine::Ref<engine::Node> GoColoredLabel;
  engine::Ref<engine::RawImage> ImgColoredLabel;
  engine::Ref<engine::Node> GoDashLines;
  engine::Ref<engine::Node> GoWindow;
  engine::Ref<engine::Text> TextItemNumber;
  engine::Ref<engine::Text> TextItemName;
  engine::Ref<LocalizedText> LtItemName;
  engine::Ref<engine::Node> GoNewItem;
  engine::Ref<engine::Text> TextNewItem;
  engine::Ref<LocalizedText> LtNewItem;
  engine::Ref<engine::Node> GoShadow;
  int number_ = 0;
  int index_ = -1;
  std::string id_;
  std::string name_code_;
  DocumentsItemStatus status_ = DocumentsItemStatus::Empty;
};
