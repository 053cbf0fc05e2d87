/*
 * Shows one person's portrait on a pooled widget for as long as the object lives: construction
 * names the widget and paints it, later refreshes follow the save, and destruction hands it back.
 * Without a widget the placing calls do nothing, while a refresh still updates the lock. The
 * resting position and height are statics, measured once and shared by the portraits.
 */
#include "map/grid/LevelCharacterLogicV6.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ResourceManager.h"
#include "map/rules/Cell.h"
#include "save/SaveData.h"
#include "shell/Game.h"
#include "shell/SharedPictures.h"

using namespace engine;

float LevelCharacterLogicV6::DefaultHeaderHeight = -1;
float LevelCharacterLogicV6::default_header_y_ = 0;

LevelCharacterLogicV6::LevelCharacterLogicV6(Node* widget, std::string name_code)
    : RtHeader(widget),
      ImageHeader(widget ? widget->Get<Image>() : nullptr),
      ButtonHeader(widget ? widget->Get<Button>() : nullptr),
      name_code_(std::move(name_code)) {
  if (!widget) return;
  widget->SetName(fmt::format("LevelCharacterV6: [{}]", name_code_));
  // The negative start value means that nothing has been measured yet; later portraits reuse the
  // first one's figures.
  if (DefaultHeaderHeight < 0) {
    default_header_y_ = widget->AnchoredPosition().y;
    DefaultHeaderHeight = widget->Size().y;
  }
  Refresh();
}

LevelCharacterLogicV6::~LevelCharacterLogicV6() {
  using VantorPlatform::ResourceManager;
  if (Node* widget = RtHeader.Get(); widget && ResourceManager::Existing()) {
    ResourceManager::Existing()->ReturnObjectToPool(widget);
  }
}

void LevelCharacterLogicV6::Refresh(const UnlockIds& unlock_level_ids) {
  locked_ = Save().GetPersonLock(name_code_, true, unlock_level_ids);
  Image* portrait = ImageHeader.Get();
  if (!portrait) return;
  if (locked_) {
    portrait->SetSprite(nullptr);
    shown_.clear();
    return;
  }
  const bool second = Save().CheckProfilesAvatar2Unlocked(name_code_);
  const bool name = Save().CheckPersonNameAvailable(name_code_, true);
  const bool face = Save().CheckProfilesImageAvailable(name_code_);
  // Loaded only when it changes: the map refreshes its columns often, down to its release.
  std::string picture = SharedPictures::GetHeaderImageName(name_code_, second, name, face);
  // A matching name is not enough: the sprite must still be there too, or the picture is loaded
  // again.
  if (picture == shown_ && portrait->GetSprite()) return;
  portrait->SetSprite(SharedPictures::LoadMenuLevelHeaderImage(name_code_, second, name, face));
  shown_ = std::move(picture);
}

void LevelCharacterLogicV6::SetPosition(int m) {
  // The half cell centres the portrait: for m = 3 it stands at 3.5 * GRID.
  if (Node* widget = RtHeader.Get()) widget->SetAnchoredPosition({(m + 0.5f) * GRID, widget->AnchoredPosition().y});
}

void LevelCharacterLogicV6::SetOffset(float delta_y) {
  // Counted from the resting height, not from the current one, so repeated calls do not add up.
  if (Node* widget = RtHeader.Get())
    widget->SetAnchoredPosition({widget->AnchoredPosition().x, default_header_y_ + delta_y});
}
