// One row of the achievements: grade, icon, name and description, and for the collecting kinds how far along it is.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

class LocalizedText;
struct AchievementsData;

// The template is the scene document ui/extras/AchievementsItem.
class AchievementsItem : public engine::Component {
 public:
  static constexpr char PICTURES[] = "ui-achievements.bundle";

  void SetItemId(const AchievementsData& data) { ad_ = &data; }
  void Refresh();
  void Release();

  const std::string& Id() const;
  bool IsAchieved() const { return achieved_; }
  bool ShowsPercentage() const;
  const std::string& Percentage() const;
  const std::string& Description() const;
  engine::Color BorderColor() const;
  // The names of the icon and background that the row shows; none before its first Refresh.
  std::vector<std::string> PictureNames() const;

  // In the form of the current language: "99.99%" or "99,99 %".
  static std::string FormatPercentage(float progress);

  void OnCreated() override;

 private:
  void ShowPercentage(float progress);
  void HidePercentage();

  engine::Ref<engine::Image> ImageFrame;
  engine::Ref<engine::Image> ImageBorder;
  engine::Ref<engine::RawImage> ImageIcon;
  engine::Ref<engine::RawImage> ImageBG;
  engine::Ref<engine::Image> ImageSeperator;
  engine::Ref<engine::Text> TextItemTitle;
  engine::Ref<LocalizedText> LtItemTitle;
  engine::Ref<engine::Text> TextItemPercentage;
  engine::Ref<LocalizedText> LtItemPercentage;
  engine::Ref<engine::Text> TextItemDescription;
  engine::Ref<LocalizedText> LtItemDescription;
  engine::Ref<engine::Node> GoPercentageBackground;
  engine::Ref<engine::Node> RtPercentageBar;
  const AchievementsData* ad_ = nullptr;
  bool achieved_ = false;
  std::string icon_name_;
  std::string background_name_;
};
