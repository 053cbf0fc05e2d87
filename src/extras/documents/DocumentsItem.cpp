/*
 * Fills one row of the documents' list and passes the pointer on to StateDocuments. OnCreated
 * finds the child nodes that the other methods write to, so it has to run before them. SetItemId
 * writes the texts and the label picture, while SetItemStatus decides which parts show and in what
 * colours. The status and index kept here also tell the pointer handlers whether the row stands
 * for a document.
 */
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
  GoBackground = &node.Require("Background");
  GoSelected = &node.Require("Selected");
  GoColoredLabel = &node.Require("ColoredLabel");
  ImgColoredLabel = &GoColoredLabel->Require<RawImage>();
  GoDashLines = &node.Require("DashLines");
  GoWindow = &node.Require("Window");
  TextItemNumber = &GoWindow->Require<Text>("Number");
  TextItemName = &GoWindow->Require<Text>("Name");
  LtItemName = TextItemName->GetNode().Get<LocalizedText>();
  GoNewItem = &node.Require("New");
  TextNewItem = &GoNewItem->Require<Text>("Text");
  LtNewItem = TextNewItem->GetNode().Get<LocalizedText>();
  GoShadow = &node.Require("Shadow");
}

void DocumentsItem::SetItemId(int number, int index, std::string id, std::string name_code) {
  number_ = number;
  index_ = index;
  // The parameters are moved from here on, so the lines below read the members instead.
  id_ = std::move(id);
  name_code_ = std::move(name_code);
  ImgColoredLabel->SetTexture(Bundles().LoadAsset<Texture>(LABELS, "tip_" + name_code_));
  // Pads to at least three digits: 7 shows as 007, and 1234 stays whole.
  TextItemNumber->SetText(fmt::format("{:03}", number_));
  TextItemName->SetText(Localize("DOCUMENTS2", "name", id_));
}

void DocumentsItem::SetItemStatus(DocumentsItemStatus status) {
  status_ = status;
  // A value above 4 is recorded in status_ but leaves the row looking as it did.
  if (static_cast<int>(status) > static_cast<int>(DocumentsItemStatus::UnlockedSelected)) return;
  const bool unlocked = status == DocumentsItemStatus::Unlocked || status == DocumentsItemStatus::UnlockedSelected;
  const bool locked = status == DocumentsItemStatus::Locked || status == DocumentsItemStatus::LockedSelected;
  // Neither background shows for LockedSelected, so a locked row looks the same selected or not:
  // just the shadow. Empty matches none of these conditions and hides all six nodes. The New mark
  // is not touched here; it has its own setter.
  GoBackground->SetActive(status == DocumentsItemStatus::Unlocked);
  GoSelected->SetActive(status == DocumentsItemStatus::UnlockedSelected);
  GoColoredLabel->SetActive(unlocked);
  GoDashLines->SetActive(unlocked);
  GoWindow->SetActive(unlocked);
  GoShadow->SetActive(locked);
  // The selected row is paper, so its number and name are written in ink.
  const bool on_paper = status == DocumentsItemStatus::UnlockedSelected;
  Utility::SetTextColor(*TextItemNumber, on_paper ? FADED_INK : MIST);
  Utility::SetTextColor(*TextItemName, on_paper ? INK : PAPER);
}

// The texts and the label picture keep their last content, which stays hidden because the Empty
// status turns off the nodes that hold them. The New mark must be cleared separately, since
// SetItemStatus leaves it alone.
void DocumentsItem::Clear() {
  number_ = 0;
  index_ = -1;
  id_.clear();
  name_code_.clear();
  SetItemStatus(DocumentsItemStatus::Empty);
  SetItemNew(false);
}

// The node's active state is the only record of the mark; there is no field to keep in step with
// it.
void DocumentsItem::SetItemNew(bool is_new) { GoNewItem->SetActive(is_new); }
bool DocumentsItem::IsNew() const { return GoNewItem->IsActive(); }

void DocumentsItem::Refresh() {
  LocalizedText::SafeRefresh(LtItemName.Get());
  LocalizedText::SafeRefresh(LtNewItem.Get());
  TextNewItem->SetText(Localize("UI", "extras", "DOCUMENTS_ITEM_NEW"));
}

void DocumentsItem::OnPointerClick(const PointerEvent&) {
  // An empty row has nothing to read, whatever it showed before.
  if (!Utility::UseGeneralPlatformControls() || status_ == DocumentsItemStatus::Empty || index_ < 0) return;
  // The save is asked at the time of the click rather than trusting status_, which is only as
  // fresh as the last SetItemStatus.
  if (Save().CheckDocumentsItemUnlocked(id_)) Ui().GetState<StateDocuments>().ClickToReadItem(index_);
}

// Locked rows can be selected too, as only empty ones are turned away. The sound depends on the
// answer of SetSelectedItemIndex, so entering a row does not by itself make a noise.
void DocumentsItem::OnPointerEnter(const PointerEvent&) {
  if (!Utility::UseGeneralPlatformControls() || status_ == DocumentsItemStatus::Empty || index_ < 0) return;
  if (Ui().GetState<StateDocuments>().SetSelectedItemIndex(index_)) Sound().PlayBlockPutDown();
}
