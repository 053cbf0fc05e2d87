/*
 * Draws one album entry as a grid cell and reports pointer events to StateAlbum, which holds the
 * selection. SetItemId looks up the entry, Refresh then reads its unlock state and chooses the
 * picture, and SetItemStatus lights the cell. Refresh has to come before SetItemStatus, because
 * under mouse control the lighting depends on the unlock state that Refresh stores.
 */
#include "extras/album/AlbumItem.h"

#include "data/DataManager.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "extras/StateAlbum.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/AssetBundleManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr char HIGHLIGHT[] = "EFF_ON";
constexpr char FRAME[] = "ui/extras/album_frame";
constexpr char SELECTED_FRAME[] = "ui/extras/album_selected_frame";
constexpr Color UNLOCKED_DOT = Color::FromBytes(0xff, 0xff, 0xff);
constexpr Color LOCKED_DOT = Color::FromBytes(0, 0, 0);

bool IsVideo(std::string_view id) { return StateAlbum::VideoOf(id) != nullptr; }

}  // namespace

void AlbumItem::OnCreated() {
  Node& node = GetNode();
  this_image_ = &node.Require<RawImage>("Image");
  // Each cell lights up on its own.
  if (Material* shared = Resources::Load<Material>("Materials/album_thumbnail"))
    this_image_->SetMaterial(shared->Copy());
  pages_area_ = &node.Require("PagesArea");
  page_indicator_ = &pages_area_->Require<Image>("PageIndicator");
  // The indicator from the template is the first dot and also the pattern that SetDotCount copies,
  // so it must never be destroyed.
  dots_ = {page_indicator_};
  ImageVideo = &node.Require("Video");
  GoNewItem = &node.Require("New");
  TextNewItem = &GoNewItem->Require<Text>("Text");
  LtNewItem = TextNewItem->GetNode().Get<LocalizedText>();
  ImageFrame = &node.Require<Image>("Frame");
}

void AlbumItem::SetItemId(int index, std::string id) {
  index_ = index;
  id_ = std::move(id);
  // May yield null; Refresh then draws the cell as locked, whatever the save says.
  data_ = StoryData().GetAlbumItem(id_);
}

void AlbumItem::Refresh() {
  is_unlocked_ = Save().CheckAlbumItemUnlocked(id_);
  Material* material = this_image_->GetMaterial();
  if (material) material->SetColor("_Color", Color{1, 1, 1, 1});
  if (is_unlocked_ && data_) {
    thumbnail_ = Localize("ALBUM2", "thumbnail", id_);
    this_image_->SetTexture(Bundles().LoadAsset<Texture>(ThumbnailAssetBundleName, thumbnail_));
    const int pictures = static_cast<int>(data_->Images.size());
    // A single picture needs no dots. The area is only hidden and dots_ keeps its former length,
    // so DotCount does not tell the number of pictures in that case.
    pages_area_->SetActive(pictures > 1);
    if (pictures > 1) {
      SetDotCount(pictures);
      for (int i = 0; i < pictures; ++i) {
        // An entry can be unlocked while some of its pictures are not: those found get a white
        // dot, the rest a black one.
        dots_[i]->SetColor(Save().CheckAlbumImageUnlocked(data_->Images[i]) ? UNLOCKED_DOT : LOCKED_DOT);
      }
    }
    ImageVideo->SetActive(IsVideo(id_));
  } else {
    thumbnail_ = "locked";
    this_image_->SetTexture(Bundles().LoadAsset<Texture>(ThumbnailAssetBundleName, thumbnail_));
    pages_area_->SetActive(false);
    ImageVideo->SetActive(false);
  }
  LocalizedText::SafeRefresh(LtNewItem.Get());
  TextNewItem->SetText(Localize("UI", "extras", "ALBUM_ITEM_NEW"));
}

// Adds or removes at the end: going from 2 to 4 copies the first dot twice, going back destroys
// those copies. The count must be at least 1 to spare the first dot; Refresh calls this only with
// 2 or more.
void AlbumItem::SetDotCount(int count) {
  while (static_cast<int>(dots_.size()) > count) {
    dots_.back()->GetNode().Destroy();
    dots_.pop_back();
  }
  while (static_cast<int>(dots_.size()) < count) {
    dots_.emplace_back(&pages_area_->Instantiate(page_indicator_->GetNode()).Require<Image>());
  }
}

void AlbumItem::SetItemStatus(AlbumItemStatus status) {
  // Keeps the status asked for, even when the cell stays dark because it is locked.
  status_ = status;
  // With a mouse a locked cell does not light up; the pad's cursor must show wherever it is.
  const bool lit = status == AlbumItemStatus::Selected && (!Utility::UseGeneralPlatformControls() || is_unlocked_);
  if (Material* material = this_image_->GetMaterial()) {
    if (lit) {
      material->EnableKeyword(HIGHLIGHT);
    } else {
      material->DisableKeyword(HIGHLIGHT);
    }
  }
  ImageFrame->SetSprite(Resources::Load<Sprite>(lit ? SELECTED_FRAME : FRAME));
}

void AlbumItem::SetItemNew(bool is_new) { GoNewItem->SetActive(is_new); }

// The id, the data and the dots stay, so Refresh alone brings the cell back.
void AlbumItem::Release() {
  this_image_->SetTexture(nullptr);
  thumbnail_.clear();
  TextNewItem->SetText("");
}

// Confirms whatever StateAlbum has selected and does not pass this cell's index, so it relies on
// OnPointerEnter having reported the cell first. Without general platform controls the pointer
// handlers here do nothing.
void AlbumItem::OnPointerClick(const PointerEvent&) {
  if (Utility::UseGeneralPlatformControls()) Ui().GetState<StateAlbum>().OnButtonConfirm();
}

void AlbumItem::OnPointerEnter(const PointerEvent&) {
  if (Utility::UseGeneralPlatformControls()) Ui().GetState<StateAlbum>().SetSelectedItemIndex(index_);
}

void AlbumItem::OnPointerExit(const PointerEvent&) {
  if (Utility::UseGeneralPlatformControls()) Ui().GetState<StateAlbum>().SetUnselectedItemIndex(index_);
}
