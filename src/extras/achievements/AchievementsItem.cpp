#include "extras/achievements/AchievementsItem.h"

#include <algorithm>

#include "data/Catalogues.h"
#include "data/DataManager.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "save/records/Story.h"
#include "services/AssetBundleManager.h"
#include "services/utility/Names.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

using Level = AchievementsData::AchievementItemLevel;
using Category = AchievementsData::AchievementsItemCategory;

struct Grade {
  Level level;
  Color normal;
  Color achieved;
};

constexpr Grade GRADES[] = {
    {Level::Platinum, Color::FromBytes(44, 101, 169, 57), Color::FromBytes(44, 101, 169, 255)},
    {Level::Gold, Color::FromBytes(237, 189, 92, 74), Color::FromBytes(237, 189, 92, 255)},
    {Level::Silver, Color::FromBytes(206, 206, 206, 136), Color::FromBytes(206, 206, 206, 255)},
    {Level::Bronze, Color::FromBytes(132, 59, 32, 42), Color::FromBytes(132, 59, 32, 255)},
};
constexpr Grade UNKNOWN_GRADE = {Level::Unknown, Color::FromBytes(0, 0, 0, 25), Color::FromBytes(0, 0, 0, 255)};

// The kinds that count towards a total.
constexpr Category COUNTED[] = {Category::AllDone, Category::Album, Category::Documents, Category::ReadAllDocuments,
                                Category::Profile};

constexpr Color LOCKED_ICON = Color::FromBytes(180, 180, 180, 255);
constexpr Color ACHIEVED_INK{0, 0, 0, 1};
constexpr Color PLAIN{1, 1, 1, 1};
constexpr float ALMOST_ALL = 0.9999f;

// Cultures that write a decimal comma and a space before the sign.
constexpr std::string_view COMMA_CULTURES[] = {"es-ES", "fr-FR", "ru-RU"};

const Grade& GradeOf(Level level) {
  const auto* found = std::ranges::find(GRADES, level, &Grade::level);
  return found == std::end(GRADES) ? UNKNOWN_GRADE : *found;
}

}  // namespace

std::string AchievementsItem::FormatPercentage(float progress) {
  // Not quite done must not read as done.
  if (progress > ALMOST_ALL && progress < 1) progress = ALMOST_ALL;
  std::string number = fmt::format("{:.2f}", progress * 100);
  const std::string culture = Localize("UI", "common", "CULTURE_INFO");
  if (std::ranges::find(COMMA_CULTURES, culture) == std::end(COMMA_CULTURES)) return number + "%";
  std::ranges::replace(number, '.', ',');
  return number + "\u00a0%";
}

void AchievementsItem::OnCreated() {
  Node& node = GetNode();
  image_frame_ = &node.Require<Image>("Frame");
  image_border_ = &node.Require<Image>("Border");
  image_bg_ = &node.Require<RawImage>("BG");
  image_icon_ = &node.Require<RawImage>("Icon");
  image_seperator_ = &node.Require<Image>("Seperator");
  text_item_title_ = &node.Require<Text>("Title");
  text_item_description_ = &node.Require<Text>("Description");
  go_percentage_background_ = &node.Require("PercentageBackground");
  rt_percentage_bar_ = &go_percentage_background_->Require("Bar");
  text_item_percentage_ = &go_percentage_background_->Require<Text>("Percentage");
}

const std::string& AchievementsItem::Id() const {
  static const std::string none;
  return ad_ ? ad_->Id : none;
}

void AchievementsItem::Refresh() {
  if (!ad_) return;
  const float p = StoryData().GetAchievementsItemProgressFromSaveData(*ad_);
  const float q = StoryData().GetAchievementsItemProgressFromPlatform(*ad_);
  achieved_ = q >= 1;
  const Grade& grade = GradeOf(ad_->Level);
  image_border_->SetColor(achieved_ ? grade.achieved : grade.normal);
  const Utility::AchievementsImage names = Utility::GetAchievementsImage(ad_->Id, !achieved_);
  image_icon_->SetColor(achieved_ ? PLAIN : LOCKED_ICON);
  image_frame_->SetSprite(
      Resources::Load<Sprite>(achieved_ ? "ui/extras/achievement_frame1" : "ui/extras/achievement_frame2"));
  const Color ink = achieved_ ? ACHIEVED_INK : PLAIN;
  Utility::SetTextColor(*text_item_title_, ink);
  Utility::SetTextColor(*text_item_description_, ink);
  image_seperator_->SetColor(ink);
  icon_name_ = names.overlay;
  background_name_ = names.background;
  image_icon_->SetTexture(Bundles().LoadAsset<Texture>(PICTURES, icon_name_));
  image_bg_->SetTexture(Bundles().LoadAsset<Texture>(PICTURES, background_name_));
  text_item_title_->SetText(Localize("ACHIEVEMENTS2", "name", ad_->Id));
  text_item_description_->SetText(ad_->Hidden && !achieved_ ? "?????"
                                                            : Localize("ACHIEVEMENTS2", "description", ad_->Id));
  if (std::ranges::find(COUNTED, ad_->Category) != std::end(COUNTED)) {
    ShowPercentage(p);
  } else {
    go_percentage_background_->SetActive(false);
  }
  for (Text* text : {text_item_title_.Get(), text_item_percentage_.Get(), text_item_description_.Get()}) {
    LocalizedText::SafeRefresh(text->GetNode().Get<LocalizedText>());
  }
}

void AchievementsItem::ShowPercentage(float progress) {
  go_percentage_background_->SetActive(true);
  const float width = go_percentage_background_->Size().x;
  const float share = std::clamp(progress, 0.0f, 1.0f);
  rt_percentage_bar_->SetOffsetMax({-width * (1 - share), rt_percentage_bar_->OffsetMax().y});
  text_item_percentage_->SetText(FormatPercentage(progress));
}

bool AchievementsItem::ShowsPercentage() const { return go_percentage_background_->IsActive(); }
const std::string& AchievementsItem::Percentage() const { return text_item_percentage_->GetText(); }
const std::string& AchievementsItem::Description() const { return text_item_description_->GetText(); }
Color AchievementsItem::BorderColor() const { return image_border_->GetColor(); }

std::vector<std::string> AchievementsItem::PictureNames() const {
  if (icon_name_.empty()) return {};
  return {icon_name_, background_name_};
}

void AchievementsItem::Release() {
  image_icon_->SetTexture(nullptr);
  image_bg_->SetTexture(nullptr);
  icon_name_.clear();
  background_name_.clear();
  for (Text* text : {text_item_title_.Get(), text_item_percentage_.Get(), text_item_description_.Get()}) {
    text->SetText("");
    Utility::SetTextFont(*text, nullptr);
  }
}
