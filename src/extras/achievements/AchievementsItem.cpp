/*
 * Paints one achievement row from its data record and the player's progress. SetItemId only keeps
 * the record's address, so the record must outlive the row; nothing changes on screen until
 * Refresh. Refresh reads two progress values: the platform's decides whether the row looks
 * achieved, while the one from the save data fills the percentage bar. Release empties pictures
 * and texts but keeps the record, so another Refresh can paint the row again.
 */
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

// The two colours of a grade differ only in alpha: gold, for example, goes from 74 to 255.
struct Grade {
  Level level;
  Color normal;
  Color achieved;
};

// The border of each grade, before and once it is achieved.
constexpr Color PLATINUM_NORMAL = Color::FromBytes(44, 101, 169, 57);
constexpr Color PLATINUM_ACHIEVED = Color::FromBytes(44, 101, 169, 255);
constexpr Color GOLD_NORMAL = Color::FromBytes(237, 189, 92, 74);
constexpr Color GOLD_ACHIEVED = Color::FromBytes(237, 189, 92, 255);
constexpr Color SILVER_NORMAL = Color::FromBytes(206, 206, 206, 136);
constexpr Color SILVER_ACHIEVED = Color::FromBytes(206, 206, 206, 255);
constexpr Color BRONZE_NORMAL = Color::FromBytes(132, 59, 32, 42);
constexpr Color BRONZE_ACHIEVED = Color::FromBytes(132, 59, 32, 255);
constexpr Color UNKNOWN_NORMAL = Color::FromBytes(0, 0, 0, 25);
constexpr Color UNKNOWN_ACHIEVED = Color::FromBytes(0, 0, 0, 255);

constexpr Grade GRADES[] = {
    {Level::Platinum, PLATINUM_NORMAL, PLATINUM_ACHIEVED},
    {Level::Gold, GOLD_NORMAL, GOLD_ACHIEVED},
    {Level::Silver, SILVER_NORMAL, SILVER_ACHIEVED},
    {Level::Bronze, BRONZE_NORMAL, BRONZE_ACHIEVED},
};
// Stands outside GRADES as the answer for any level that the table does not list.
constexpr Grade UNKNOWN_GRADE = {Level::Unknown, UNKNOWN_NORMAL, UNKNOWN_ACHIEVED};

// The kinds that count towards a total.
constexpr Category COUNTED[] = {Category::AllDone, Category::Album, Category::Documents, Category::ReadAllDocuments,
                                Category::Profile};

constexpr Color LOCKED_ICON = Color::FromBytes(180, 180, 180, 255);
constexpr Color ACHIEVED_INK{0, 0, 0, 1};
constexpr Color PLAIN{1, 1, 1, 1};
// A share of one, not a percentage: it prints as 99.99.
constexpr float ALMOST_ALL = 0.9999f;

// Cultures that write a decimal comma and a space before the sign.
constexpr std::string_view COMMA_CULTURES[] = {"es-ES", "fr-FR", "ru-RU"};

// Hands out a reference to a constant with static lifetime, so callers may keep it.
const Grade& GradeOf(Level level) {
  const auto* found = std::ranges::find(GRADES, level, &Grade::level);
  return found == std::end(GRADES) ? UNKNOWN_GRADE : *found;
}

}  // namespace

// Two decimals would round 0.99996 up to "100.00", so values between the cap and 1 are lowered to
// the cap and give "99.99%". Exactly 1 is left alone and gives "100.00%".
std::string AchievementsItem::FormatPercentage(float progress) {
  // Not quite done must not read as done.
  if (progress > ALMOST_ALL && progress < 1) progress = ALMOST_ALL;
  std::string number = fmt::format("{:.2f}", progress * 100);
  const std::string culture = Localize("UI", "common", "CULTURE_INFO");
  if (std::ranges::find(COMMA_CULTURES, culture) == std::end(COMMA_CULTURES)) return number + "%";
  // The fixed format writes no thousands separators, so the only dot to replace is the decimal
  // one: 0.5 becomes "50,00" in these cultures.
  std::ranges::replace(number, '.', ',');
  // U+00A0 is the no-break space, which keeps number and sign together on one line.
  return number + "\u00a0%";
}

// The parts fetched with Require are used later without a check. The LocalizedText settings are
// fetched with Get and may be absent, which is why Refresh hands them to SafeRefresh.
void AchievementsItem::OnCreated() {
  Node& node = GetNode();
  ImageFrame = &node.Require<Image>("Frame");
  ImageBorder = &node.Require<Image>("Border");
  ImageBG = &node.Require<RawImage>("BG");
  ImageIcon = &node.Require<RawImage>("Icon");
  ImageSeperator = &node.Require<Image>("Seperator");
  TextItemTitle = &node.Require<Text>("Title");
  LtItemTitle = TextItemTitle->GetNode().Get<LocalizedText>();
  TextItemDescription = &node.Require<Text>("Description");
  LtItemDescription = TextItemDescription->GetNode().Get<LocalizedText>();
  // Bar and percentage text are looked up beneath this node, so switching it off hides both of
  // them.
  GoPercentageBackground = &node.Require("PercentageBackground");
  RtPercentageBar = &GoPercentageBackground->Require("Bar");
  TextItemPercentage = &GoPercentageBackground->Require<Text>("Percentage");
  LtItemPercentage = TextItemPercentage->GetNode().Get<LocalizedText>();
}

const std::string& AchievementsItem::Id() const {
  // Gives the returned reference something lasting to refer to while no record is set.
  static const std::string none;
  return ad_ ? ad_->Id : none;
}

void AchievementsItem::Refresh() {
  if (!ad_) return;
  const float p = StoryData().GetAchievementsItemProgressFromSaveData(*ad_);
  const float q = StoryData().GetAchievementsItemProgressFromPlatform(*ad_);
  // Only the platform's value counts here. A row whose save data stands at 1 while the platform's
  // is lower shows "100.00%" and still keeps its locked look.
  achieved_ = q >= 1;
  const Grade& grade = GradeOf(ad_->Level);
  ImageBorder->SetColor(achieved_ ? grade.achieved : grade.normal);
  const Utility::AchievementsImage names = Utility::GetAchievementsImage(ad_->Id, !achieved_);
  ImageIcon->SetColor(achieved_ ? PLAIN : LOCKED_ICON);
  ImageFrame->SetSprite(
      Resources::Load<Sprite>(achieved_ ? "ui/extras/achievement_frame1" : "ui/extras/achievement_frame2"));
  const Color ink = achieved_ ? ACHIEVED_INK : PLAIN;
  Utility::SetTextColor(*TextItemTitle, ink);
  Utility::SetTextColor(*TextItemDescription, ink);
  ImageSeperator->SetColor(ink);
  // Remembered so that PictureNames can report what the row shows.
  icon_name_ = names.overlay;
  background_name_ = names.background;
  ImageIcon->SetTexture(Bundles().LoadAsset<Texture>(PICTURES, icon_name_));
  ImageBG->SetTexture(Bundles().LoadAsset<Texture>(PICTURES, background_name_));
  TextItemTitle->SetText(Localize("ACHIEVEMENTS2", "name", ad_->Id));
  // A hidden achievement gives away its name but not its description until it is achieved.
  TextItemDescription->SetText(ad_->Hidden && !achieved_ ? "?????" : Localize("ACHIEVEMENTS2", "description", ad_->Id));
  // Kinds outside COUNTED have no running total to show, so their bar is switched off. The row may
  // have been used for another kind before, hence the explicit call either way.
  if (std::ranges::find(COUNTED, ad_->Category) != std::end(COUNTED)) {
    ShowPercentage(p);
  } else {
    HidePercentage();
  }
  for (LocalizedText* settings : {LtItemTitle.Get(), LtItemPercentage.Get(), LtItemDescription.Get()}) {
    LocalizedText::SafeRefresh(settings);
  }
}

void AchievementsItem::HidePercentage() { GoPercentageBackground->SetActive(false); }

void AchievementsItem::ShowPercentage(float progress) {
  GoPercentageBackground->SetActive(true);
  const float width = GoPercentageBackground->Size().x;
  // The clamp applies to the bar alone; the text is formatted from the progress as passed in.
  const float share = std::clamp(progress, 0.0f, 1.0f);
  // The bar is shortened by moving its right edge. On a background 200 wide, a share of 0.25 gives
  // an offset of -150, and a full share gives 0. The vertical offset is handed back unchanged.
  RtPercentageBar->SetOffsetMax({-width * (1 - share), RtPercentageBar->OffsetMax().y});
  TextItemPercentage->SetText(FormatPercentage(progress));
}

bool AchievementsItem::ShowsPercentage() const { return GoPercentageBackground->IsActive(); }
const std::string& AchievementsItem::Percentage() const { return TextItemPercentage->GetText(); }
const std::string& AchievementsItem::Description() const { return TextItemDescription->GetText(); }
Color AchievementsItem::BorderColor() const { return ImageBorder->GetColor(); }

std::vector<std::string> AchievementsItem::PictureNames() const {
  // Both names are set together and cleared together, so testing one is enough. After Release the
  // list is empty again.
  if (icon_name_.empty()) return {};
  return {icon_name_, background_name_};
}

// Drops the row's hold on its textures and fonts. The achieved flag is not reset, so IsAchieved
// still answers from the last Refresh.
void AchievementsItem::Release() {
  ImageIcon->SetTexture(nullptr);
  ImageBG->SetTexture(nullptr);
  icon_name_.clear();
  background_name_.clear();
  for (Text* text : {TextItemTitle.Get(), TextItemPercentage.Get(), TextItemDescription.Get()}) {
    text->SetText("");
    Utility::SetTextFont(*text, nullptr);
  }
}
