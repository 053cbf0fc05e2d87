#include "extras/profiles/ProfilesItem.h"

#include "data/DataManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Route.h"
#include "engine/ui/Text.h"
#include "extras/StateProfiles.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/AssetBundleManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"
#include "shell/SharedPictures.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

// The god has no figure of his own to take a colour from.
constexpr char GOD[] = "ci";
constexpr Color GOD_COLOR = Color::FromBytes(47, 74, 104);
constexpr Color INVISIBLE{1, 1, 1, 0};
constexpr Color PLAIN{1, 1, 1, 1};

}  // namespace

void ProfilesItem::OnCreated() {
  Node& node = GetNode();
  ImageAvatar = &node.Require<RawImage>("Avatar");
  ButtonAvatar = &node.Require<Button>("Avatar");
  GoNewItem = &node.Require("New");
  TextNewItem = &GoNewItem->Require<Text>("Text");
  LtNewItem = TextNewItem->GetNode().Get<LocalizedText>();
  ImageBGItem = &node.Require<Image>("BG");
  ImageBGItem->SetSprite(Bundles().LoadAsset<Sprite>(StateProfiles::BUNDLE, "profiles_list_bg"));
  ImageBGItem->SetEnabled(false);
  // The portrait's button takes the click, as far as it is interactable.
  ButtonAvatar->clicked.Connect(*this, [this] { OnClick(); });
}

void ProfilesItem::SetNameCode(std::string name_code, bool locked) {
  name_code_ = std::move(name_code);
  locked_ = locked;
  selected_ = false;
  const bool second = Save().CheckProfilesAvatar2Unlocked(name_code_);
  const bool face = Save().CheckProfilesImageAvailable(name_code_);
  spr_selected_ = SharedPictures::LoadProfilesListImage(name_code_, second, face, true);
  spr_not_selected_ = SharedPictures::LoadProfilesListImage(name_code_, second, face, false);
  fig_color_ = name_code_ == GOD ? GOD_COLOR : StoryData().GetPersonFigColor(name_code_);
  ImageBGItem->SetColor(fig_color_);
  Refresh();
}

void ProfilesItem::Refresh() {
  Utility::SetRawImageColor(*ImageAvatar, locked_ ? INVISIBLE : PLAIN);
  ImageAvatar->SetTexture(selected_ ? spr_selected_.Get() : spr_not_selected_.Get());
  ButtonAvatar->SetInteractable(Utility::UseConsolePlatformControls() ? selected_ : !locked_);
  ImageBGItem->SetEnabled(selected_);
  LocalizedText::SafeRefresh(LtNewItem.Get());
  TextNewItem->SetText(Localize("UI", "extras", "ALBUM_ITEM_NEW"));
}

void ProfilesItem::SetItemNew(bool is_new) { GoNewItem->SetActive(is_new && !locked_); }

void ProfilesItem::SetSelected(bool selected) {
  if (locked_ || selected == selected_) return;
  selected_ = selected;
  Refresh();
}

void ProfilesItem::Hover(bool selected) {
  if (!Utility::UseGeneralPlatformControls() || Utility::IsMobile() || locked_ || selected_ == selected) return;
  selected_ = selected;
  Refresh();
}

void ProfilesItem::OnPointerEnter(const PointerEvent&) { Hover(true); }
void ProfilesItem::OnPointerExit(const PointerEvent&) { Hover(false); }

void ProfilesItem::OnClick() {
  if (!locked_) CallRoute({.name = "OnProfilesItemClick", .source = &GetNode()});
}
