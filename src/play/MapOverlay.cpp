/*
 * Slides a map sheet over the board and back, with a mask that darkens behind it. Enter picks the
 * sprite and size for the letter and returns the sheet to its resting place; Toggle starts the
 * tweens and sets flags that timers clear once the motion is over. While one of those moving flags
 * is set, further toggles do nothing.
 */
#include "play/MapOverlay.h"

#include "data/StoryIds.h"
#include "engine/core/Timer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/TweenManager.h"
#include "services/utility/Screen.h"
#include "shell/Game.h"

using namespace engine;

namespace {

constexpr char MAP_BUNDLE[] = "ui-map.bundle";
constexpr Vec2 HARBOUR_SIZE{1358, 757};
constexpr Vec2 CITY_SIZE{1358, 732};

std::string HarbourMapSuffix() {
  SaveData& save = Save();
  if (save.IsCurrentLanguageENG() || save.IsCurrentLanguageUser()) return "_en";
  if (save.IsCurrentLanguageJPN()) return "_jp";
  if (save.IsCurrentLanguageRUS()) return "_ru";
  if (save.IsCurrentLanguageESP()) return "_es";
  if (save.IsCurrentLanguageFRA()) return "_fr";
  // A language not matched above uses the map without a suffix.
  return "";
}

}  // namespace

bool MapOverlay::IsMapAvailable(std::string_view level_id) {
  return level_id == level::CUSTOMS_YARD || level_id == level::WITH_MAP;
}

MapOverlay::MapOverlay(Node& mask)
    : mask_(&mask),
      img_mask_(&mask.Require<Image>()),
      sheet_(&mask.Require("MapBackground")),
      img_map_(&mask.Require<Image>("MapBackground/Map")) {}

void MapOverlay::Enter(std::string_view level_id) {
  mask_->SetActive(false);
  if (!IsMapAvailable(level_id)) return;
  is_opening_map_ = is_map_opened_ = is_closing_map_ = false;
  const bool harbour = level_id == level::WITH_MAP;
  const std::string name = harbour ? "map01" + HarbourMapSuffix() : "map00";
  img_map_->SetSprite(Bundles().LoadAsset<Sprite>(MAP_BUNDLE, name));
  img_map_->GetNode().SetSize(harbour ? HARBOUR_SIZE : CITY_SIZE);
  sheet_->SetAnchoredPosition({0, 0});
}

void MapOverlay::Toggle() {
  if (IsMoving()) return;
  Sound().PlayPaperSlide();
  mask_->SetActive(true);
  if (!is_map_opened_) {
    img_mask_->SetAlpha(0);
    Tweens().AddTweenAlpha(img_mask_, MAP_MASK_ALPHA, MAP_MASK_ANIMATION);
    const float fitting = Utility::GetUIFittingScaleFactor();
    // Wider screens stop the sheet higher: a factor of 0.5 gives -1063, and zero or below gives
    // -1096.
    const float y = fitting > 0 ? MAP_BG_ON_Y + (MAP_BG_ON_Y_MAX - MAP_BG_ON_Y) * fitting : MAP_BG_ON_Y;
    // The sheet waits for the mask's 0.1 seconds and then moves for 1, ending at 1.1, just before
    // SETTLE_TIME lets the map be toggled again.
    Tweens().AddTweenPosition(sheet_, {0, y}, MAP_BG_ANIMATION, MAP_MASK_ANIMATION, Ease::EaseOutBack);
    is_opening_map_ = is_map_opened_ = true;
    After(lifetime_, SETTLE_TIME, [this] { is_opening_map_ = false; });
    return;
  }
  Tweens().AddTweenPosition(sheet_, {0, 0}, MAP_BG_ANIMATION, 0, Ease::EaseInBack);
  img_mask_->SetAlpha(MAP_MASK_ALPHA);
  // The mask fades only after the sheet has gone, so closing also takes 1.1 seconds; the node must
  // stay active until then.
  Tweens().AddTweenAlpha(img_mask_, 0, MAP_MASK_ANIMATION, MAP_BG_ANIMATION);
  // is_map_opened_ stays true until the timer runs, so IsOpen still answers true while the map
  // closes.
  is_closing_map_ = true;
  After(lifetime_, SETTLE_TIME, [this] {
    is_map_opened_ = is_closing_map_ = false;
    mask_->SetActive(false);
  });
}
