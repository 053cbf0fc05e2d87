// The save records' way to the story. The data manager is created before the save system and outlives its use.
#pragma once

#include <algorithm>

#include "data/DataManager.h"

inline DataManager& StoryData() { return *DataManager::Instance(); }

inline bool ListsId(const std::vector<std::string>& ids, std::string_view id) {
  return std::ranges::find(ids, id) != ids.end();
}

inline bool IsAlbumImage(std::string_view image_id) {
  return std::ranges::any_of(StoryData().GetAlbumItems(), [&](const std::string& group_id) {
    return ListsId(StoryData().GetAlbumItem(group_id)->Images, image_id);
  });
}
