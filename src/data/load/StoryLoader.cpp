/*
 * Fills one StoryTables by reading the assets in a fixed order and handing the root of each to its
 * parser. Later steps look things up in tables that earlier ones filled, so the order in LoadStory
 * is part of the logic. An asset is released as soon as its parser returns; what stays must be
 * copied into the tables.
 */
#include "data/load/StoryLoader.h"

#include <fmt/format.h>

#include "data/load/JsonAsset.h"
#include "engine/core/Strings.h"

namespace {

constexpr std::string_view LEVEL_BUNDLE = "leveldata-retail.bundle";
constexpr std::string_view DATA_BUNDLE = "data.bundle";

void ParseLevelsData(const JsonValue& root, StoryTables& tables) {
  tables.level_list_ = root.Texts();
  // The list may be longer than the count; LoadLevels then reads just the first level_count_
  // names.
  if (std::ssize(tables.level_list_) < tables.level_count_) {
    root.Expected(fmt::format("the {} levels that LEVELCOUNT of BASICDATA promises", tables.level_count_));
  }
}

void LoadLevels(const StorySource& source, StoryTables& tables) {
  tables.level_datas_.reserve(tables.level_count_);
  for (int index = 0; index < tables.level_count_; ++index) {
    const JsonAsset asset(source, LEVEL_BUNDLE, tables.level_list_[index]);
    LevelData level = ParseLevelData(asset.Root(), tables.person_data_);
    for (int side = 0; side < level.rowcount_; ++side) {
      tables.person_data_.at(level.sides_[side].namecode_).levelids_.push_back(level.level_id_);
    }
    tables.level_seq_.push_back(level.level_id_);
    // The key comes from level_seq_ because level itself is moved from in the same call.
    tables.level_datas_.insert_or_assign(tables.level_seq_.back(), std::move(level));
  }
}

void LinkFollowingLevels(StoryTables& tables) {
  for (const auto& [level_id, level] : tables.level_datas_) {
    for (int side = 0; side < level.rowcount_; ++side) {
      const std::string& previous = level.sides_[side].previous_;
      // An empty text or "start" in any case means that no level comes before, so no link is made.
      if (previous.empty() || engine::ToLower(previous) == "start") continue;
      tables.links_to_immediately_following_levels_[previous].push_back(LevelSide{level_id, side}.ToString());
    }
  }
}

// The collections of the extras.
void ParseExtrasData(const StorySource& source, StoryTables& tables) {
  using Parse = void (*)(const JsonValue&, StoryTables&);
  constexpr std::pair<std::string_view, Parse> CATALOGUES[] = {
      {"MUSICS", ParseMusicsData},
      {"ALBUM", ParseAlbumData},
      {"DOCUMENTS", ParseDocumentsData},
      {"PROFILES", ParseProfilesData},
      {"ACHIEVEMENTS", ParseAchievementsData},
  };
  // The temporary asset lives until parse returns, which is what keeps the reference from Root()
  // valid.
  for (const auto& [name, parse] : CATALOGUES) parse(JsonAsset(source, DATA_BUNDLE, name).Root(), tables);
}

}  // namespace

StoryTables LoadStory(const StorySource& source) {
  StoryTables tables;
  const auto load = [&](std::string_view bundle, std::string_view name, auto parse) {
    parse(JsonAsset(source, bundle, name).Root(), tables);
  };
  // BASICDATA comes first: its level count is needed to check LEVELS, and its persons to read the
  // levels. BGM and LinkFollowingLevels look into level_datas_, so they must follow LoadLevels.
  load(LEVEL_BUNDLE, "BASICDATA", ParseBasicData);
  load(LEVEL_BUNDLE, "LEVELS", ParseLevelsData);
  load(DATA_BUNDLE, "DIALOG", ParseDialogData);
  LoadLevels(source, tables);
  load(DATA_BUNDLE, "BLOCKS", ParseBlocksData);
  load(DATA_BUNDLE, "BGM", ParseBgmData);
  load(DATA_BUNDLE, "DECORATIONS", ParseDecorationsData);
  LinkFollowingLevels(tables);
  ParseExtrasData(source, tables);
  load(DATA_BUNDLE, "ICONS", ParseIconsData);
  load(DATA_BUNDLE, "BUTTONMAPPING", ParseButtonMappingData);
  return tables;
}
