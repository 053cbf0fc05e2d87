// The records of dialog steps, decorations, icons and the collections. A text that the data does not give is empty.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "data/Condition.h"
#include "data/LevelSide.h"
#include "engine/core/Math.h"

// One step of a dialog or one passage of a letter: a command word and its arguments.
struct DialogContent {
  std::string dc_id_;
  std::string param_1_;
  std::string param_2_;
  std::string param_3_;
  std::string param_4_;
  std::string param_5_;

  // The step's text. With platform support, platform variants come first and no other language steps in, so the
  // answer may be empty.
  std::string GetDialogContentString(bool with_platform_support) const;
};

struct DecoTexture {
  std::string Sprite;
  float SizeMin = 0;
  float SizeMax = 0;
};

// Pictures scattered over a letter. An SDECO record has only Interval and FadeTime.
struct DecoData {
  std::vector<DecoTexture> Textures;
  engine::Color Color{1, 1, 1, 1};
  int Count = 0;
  float Interval = 0;
  float FadeTime = 0;
  engine::Vec2 Center{0, 0};
  bool CenterSpecified = false;
  engine::Vec2 DistanceMax{0, 0};
  bool DistanceSpecified = false;
};

// An inline icon's rectangle, in fractions of its sheet and measured from the bottom left.
struct IconData {
  std::string Id;
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;
};

struct MusicsData {
  std::string Id;
  std::string Disc;
  int Rep = 0;  // the price
};

struct AlbumData {
  std::string Id;
  std::vector<std::string> Images;
};

struct ImageData {
  std::string Id;
  std::vector<std::string> Characters;
  std::string Weibo;  // the picture that the title screen may share
};

struct DocumentsData {
  enum class DocumentsItemReality { Real, Fictitious, Game };

  std::string Id;
  std::string Character;
  std::set<std::string> Categories;
  DocumentsItemReality Reality = DocumentsItemReality::Real;
};

// One of the texts that a group of a person's profile may show.
struct ProfilesData {
  std::string Id;
  std::string Character;
  std::string Group;
  std::vector<LevelSide> Triggers;  // a change to one of these sides has the group chosen anew
  ::Condition Condition;
};

struct AchievementsData {
  enum class AchievementItemLevel { Unknown = 0, Bronze = 15, Silver = 30, Gold = 90, Platinum = 180 };
  enum class AchievementsItemCategory {
    Unknown,
    AllDone,
    LevelEnding,
    TrueEnding,
    CommonEnding,
    Open,
    Album,
    Documents,
    ReadAllDocuments,
    Profile
  };

  std::string Id;
  bool Hidden = false;
  AchievementItemLevel Level = AchievementItemLevel::Unknown;
  AchievementsItemCategory Category = AchievementsItemCategory::Unknown;
  int PsnId = 0;
  std::string Param1;
  std::string Param2;
};

using AchievementCategory = AchievementsData::AchievementsItemCategory;
