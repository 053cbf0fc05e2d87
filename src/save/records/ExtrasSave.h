// What belongs to the player rather than to one game: the collections, the achievements and the title's music.
#pragma once

#include "save/records/SaveTypes.h"

enum class SaveThumbnailMode : int32_t { Screenshot = 0, TrueEnding = 1, CommonEnding = 2 };

struct ExtrasSave {
  // An item's state only ever grows.
  static constexpr int ITEM_STATUS_LOCKED = 0;
  static constexpr int ITEM_STATUS_UNLOCKED = 1;   // music that may be bought
  static constexpr int ITEM_STATUS_AVAILABLE = 3;  // and still new
  static constexpr int ITEM_STATUS_USED = 7;

  static constexpr int TITLE_MUSIC_NEW_GAME = 0;
  static constexpr int TITLE_MUSIC_LETTER = 1;
  static constexpr int TITLE_MUSIC_STORY = 2;
  static constexpr int TITLE_MUSIC_WHISPER = 3;  // final

  LazyMap<int> MusicsItems;
  bool MusicsOpened = false;
  LazyMap<int> AlbumImages;
  LazyMap<int> AlbumEvents;
  bool AlbumOpened = false;
  LazyMap<int> DocumentsItems;
  bool DocumentsOpened = false;
  LazyMap<float> AchievementsItems;  // progress, 0 to 1
  int TitleScreenBackgroundMusic = TITLE_MUSIC_NEW_GAME;
  double PlaySeconds = 0;  // over all games; stored in whole seconds

  // The thumbnail of the next slot to be saved, set by the save list.
  SaveThumbnailMode ScreenshotType = SaveThumbnailMode::Screenshot;
  std::optional<std::vector<uint8_t>> ScreenshotData;  // PNG
};
