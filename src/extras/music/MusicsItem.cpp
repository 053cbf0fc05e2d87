/*
 * Draws one track's row according to its status and hands clicks, hovering and drags to the
 * screen. SetItemId only stores the id, and SetItemStatus builds the title from it, so the id has
 * to be set first and the status set again after a change. Pointer input goes on only under the
 * general platform controls: clicks and hovering call StateMusics directly with the track's id,
 * while drags travel as named routes.
 */
#include "extras/music/MusicsItem.h"

#include "engine/assets/Resources.h"
#include "engine/core/Strings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Route.h"
#include "engine/ui/Text.h"
#include "extras/StateMusics.h"
#include "services/utility/Platform.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

// A row's background and the colour of its title, for each state.
constexpr char SpriteLocked[] = "ui/extras/musics_item_locked";
constexpr char SpriteUnlocked[] = "ui/extras/musics_item_unlocked";
constexpr char SpritePurchased[] = "ui/extras/musics_item_purchased";
constexpr char SpritePlaying[] = "ui/extras/musics_item_playing";
constexpr Color ColorLocked = Color::FromBytes(0x8a, 0x93, 0x99);
constexpr Color ColorUnlocked = Color::FromBytes(0xf3, 0xea, 0xd8);
// Same colour as ColorUnlocked, so these two states differ only by their background.
constexpr Color ColorPurchased = Color::FromBytes(0xf3, 0xea, 0xd8);
constexpr Color ColorPlaying = Color::FromBytes(0xff, 0xd9, 0x8a);

struct Look {
  const char* sprite;
  Color color;
};

// By MusicsItemStatus.
constexpr Look LOOKS[] = {
    {SpriteLocked, ColorLocked},
    {SpriteUnlocked, ColorUnlocked},
    {SpritePurchased, ColorPurchased},
    {SpritePlaying, ColorPlaying},
};

// Counts characters, not bytes, so that a locked title is as long as the real one.
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  // In UTF-8 each byte after the first of a character has the form 10xxxxxx, which the mask turns
  // into 0x80. The two bytes of é, C3 A9, give C0 and 80, so they add 1 and 0.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

void MusicsItem::OnCreated() {
  this_image_ = &GetNode().Require<Image>();
  GoPlayingLeft = &GetNode().Require("PlayingLeft");
  GoPlayingRight = &GetNode().Require("PlayingRight");
  TextItemName = &GetNode().Require<Text>("ItemName");
  LtItemName = TextItemName->GetNode().Get<LocalizedText>();
}

void MusicsItem::SetItemId(int number, std::string id) {
  number_ = number;
  id_ = std::move(id);
}

void MusicsItem::SetItemStatus(MusicsItemStatus status) {
  status_ = status;
  // The status is used as the index with no range check, so LOOKS needs one entry per
  // MusicsItemStatus in the same order: Playing is 3 and takes the fourth.
  const Look& look = LOOKS[static_cast<int>(status)];
  this_image_->SetSprite(Resources::Load<Sprite>(look.sprite));
  GoPlayingLeft->SetActive(status == MusicsItemStatus::Playing);
  GoPlayingRight->SetActive(status == MusicsItemStatus::Playing);
  Utility::SetTextColor(*TextItemName, look.color);
  const std::string name = Localize("MUSICS2", "name", ToUpper(id_));
  // A locked title of five characters becomes five question marks, whatever its length in bytes.
  TextItemName->SetText(status == MusicsItemStatus::Locked ? std::string(CharacterCount(name), '?') : name);
}

void MusicsItem::Refresh() { LocalizedText::SafeRefresh(LtItemName.Get()); }

// The answer is the same for every gesture, and matches the condition that the handlers below
// check again for themselves.
bool MusicsItem::Takes(Gesture) const { return Utility::UseGeneralPlatformControls(); }

void MusicsItem::OnPointerClick(const PointerEvent&) {
  if (Utility::UseGeneralPlatformControls()) Ui().GetState<StateMusics>().ClickToPurchaseOrPlay(id_);
}

void MusicsItem::OnPointerEnter(const PointerEvent&) {
  if (Utility::UseGeneralPlatformControls()) Ui().GetState<StateMusics>().SetSelectedItemIndex(id_);
}

void MusicsItem::OnInitializePotentialDrag(const PointerEvent& event) {
  Forward("OnMusicsInitializePotentialDrag", event);
}
void MusicsItem::OnBeginDrag(const PointerEvent& event) { Forward("OnMusicsBeginDrag", event); }
void MusicsItem::OnDrag(const PointerEvent& event) { Forward("OnMusicsDrag", event); }
void MusicsItem::OnEndDrag(const PointerEvent& event) { Forward("OnMusicsEndDrag", event); }

// The route carries this row's node as its source and a pointer to the caller's event, not a copy.
void MusicsItem::Forward(const char* route, const PointerEvent& event) {
  if (Utility::UseGeneralPlatformControls()) CallRoute({.name = route, .source = &GetNode(), .event = &event});
}
