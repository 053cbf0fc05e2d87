// Everything the story's JSON says, as loaded. Nothing in it changes afterwards.
#pragma once

#include <string>
#include <vector>

#include "data/Catalogues.h"
#include "data/LevelData.h"
#include "data/Table.h"

struct StoryTables {
  using Ids = std::vector<std::string>;

  int level_count_ = 0;
  Ids level_list_;  // asset names
  Ids level_seq_;   // ids, in load order
  Table<LevelData> level_datas_;
  Table<Ids> links_to_immediately_following_levels_;  // level-side keys, by the key they follow
  Ids person_seq_;
  Table<Person> person_data_;

  Table<Ids> dialog_data_;
  Table<DialogContent> dialogcontent_data_;
  Table<std::string> blocks_data_;
  Table<DecoData> deco_data_;
  Table<DecoData> sdeco_data_;
  Table<Table<IconData>> icons_data_;             // by platform, then icon
  Table<Table<std::string>> buttonmapping_data_;  // by button, then platform

  Table<MusicsData> musics_data_;
  Table<AlbumData> album_data_;
  Table<ImageData> image_data_;
  Ids events_data_;
  Table<DocumentsData> documents_data_;
  Table<Ids> profiles_groups_;                             // by character
  Table<Table<std::vector<ProfilesData>>> profiles_data_;  // by character, then group
  Table<AchievementsData> achievements_data_;
};
