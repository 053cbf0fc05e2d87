#include "extras/documents/DocumentsItem.h"

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "extras/StateDocuments.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr char LABELS[] = "ui-dictionary.bundle";
constexpr Color INK = Color::FromBytes(0x2b, 0x26, 0x22);
constexpr Color PAPER = Color::FromBytes(0xf3, 0xea, 0xd8);
constexpr Color FADED_INK = Color::FromBytes(0x66, 0x5a, 0x4c);
constexpr Color MIST = Color::FromBytes(0xa9, 0xbc, 0xc6);

}  // namespace

void DocumentsItem::OnCreated() {
  Node& node = GetNode();
  go_background_ = &node.Require("Background");
  go_selected_ = &node.Require("Selected");
  go_colored_label_ = &node.Require("ColoredLabel");
  img_colored_label_ = &go_colored_label_->Require<RawImage>();
  go_dash_lines_ = &node.Require("DashLines");
  go_window_ = &node.Require("Window");
  text_item_number_ = &go_window_->Require<Text>("Number");
  text_item_name_ = &go_window_->Require<Text>("Name");
  go_new_item_ = &node.Require("New");
  text_new_item_ = &go_new_item_->Require<Text>("Text");
  go_shadow_ = &node.Require("Shadow");
}

void DocumentsItem::SetItemId(int number, int index, std::string id, std::string name_code) {
  number_ = number;
  index_ = index;
  id_ = std::move(id);
  name_code_ = std::move(name_code);
  img_colored_label_->SetTexture(Bundles().LoadAsset<Texture>(LABELS, "tip_" + name_code_));
  text_item_number_->SetText(fmt::format("{:03}", number_));
  text_item_name_->SetText(Localize("DOCUMENTS2", "name", id_));
}

void DocumentsItem::SetItemStatus(DocumentsItemStatus status) {
  status_ = status;
  if (static_cast<int>(status) > static_cast<int>(DocumentsItemStatus::UnlockedSelected)) return;
  const bool unlocked = status == DocumentsItemStatus::Unlocked || status == DocumentsItemStatus::UnlockedSelected;
  const bool locked = status == DocumentsItemStatus::Locked || status == DocumentsItemStatus::LockedSelected;
  go_background_->SetActive(status == DocumentsItemStatus::Unlocked);
  go_selected_->SetActive(status == DocumentsItemStatus::UnlockedSelected);
  go_colored_label_->SetActive(unlocked);
  go_dash_lines_->SetActive(unlocked);
  go_window_->SetActive(unlocked);
  go_shadow_->SetActive(locked);
  // The selected row is paper, so its number and name are written in ink.
  const bool on_paper = status == DocumentsItemStatus::UnlockedSelected;
  Utility::SetTextColor(*text_item_number_, on_paper ? FADED_INK : MIST);
  Utility::SetTextColor(*text_item_name_, on_paper ? INK : PAPER);
}

void DocumentsItem::Clear() {
  number_ = 0;
  index_ = -1;
  id_.clear();
  name_code_.clear();
  SetItemStatus(DocumentsItemStatus::Empty);
  SetItemNew(false);
}

void DocumentsItem::SetItemNew(bool is_new) { go_new_item_->SetActive(is_new); }
bool DocumentsItem::IsNew() const { return go_new_item_->IsActive(); }

void DocumentsItem::Refresh() {
  LocalizedText::SafeRefresh(text_item_name_->GetNode().Get<LocalizedText>());
  LocalizedText::SafeRefresh(text_new_item_->GetNode().Get<LocalizedText>());
  text_new_item_->SetText(Localize("UI", "extras", "DOCUMENTS_ITEM_NEW"));
}

void DocumentsItem::OnPointerClick(const PointerEvent&) {
  // An empty row has nothing to read, whatever it showed before.
  if (!Utility::UseGeneralPlatformControls() || status_ == DocumentsItemStatus::Empty || index_ < 0) return;
  if (Save().CheckDocumentsItemUnlocked(id_)) Ui().GetState<StateDocuments>().ClickToReadItem(index_);
}

void DocumentsItem::OnPointerEnter(const PointerEvent&) {
  if (!Utility::UseGeneralPlatformControls() || status_ == DocumentsItemStatus::Empty || index_ < 0) return;
  if (Ui().GetState<StateDocuments>().SetSelectedItemIndex(index_)) Sound().PlayBlockPutDown();
}
