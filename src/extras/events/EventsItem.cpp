/*
 * Shows one event's tick and title from the save, and passes hovering and clicks on to
 * StateEvents. SetItemId only stores which event the row stands for; Refresh must follow it before
 * the unlocked flag, tick and title match the new id.
 */
#include "extras/events/EventsItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "extras/StateEvents.h"
#include "save/SaveData.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

void EventsItem::OnCreated() {
  GoCheck = &GetNode().Require("Check");
  TextItemName = &GetNode().Require<Text>("ItemName");
  LtItemName = TextItemName->GetNode().Get<LocalizedText>();
}

void EventsItem::SetItemId(int index, std::string id) {
  index_ = index;
  id_ = std::move(id);
}

void EventsItem::Refresh() {
  LocalizedText::SafeRefresh(LtItemName.Get());
  is_unlocked_ = Save().CheckAlbumEventUnlocked(id_);
  GoCheck->SetActive(is_unlocked_);
  TextItemName->SetText(is_unlocked_ ? Localize("ALBUM2", "events", id_) : "");
}

// No index is passed: the click confirms whatever the screen has selected, which OnPointerEnter
// sets from this row.
void EventsItem::OnPointerClick(const PointerEvent&) { Ui().GetState<StateEvents>().OnButtonConfirm(); }

void EventsItem::OnPointerEnter(const PointerEvent&) { Ui().GetState<StateEvents>().SetSelectedItemIndex(index_); }
