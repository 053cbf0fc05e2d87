// Builds the story's tables from its JSON assets, whose format docs/writing-letters.md describes.
// Every function here throws StoryDataError for data that cannot be used.
#pragma once

#include "data/StorySource.h"
#include "data/StoryTables.h"

class JsonValue;

StoryTables LoadStory(const StorySource& source);

// The steps of LoadStory, one for each asset.
void ParseBasicData(const JsonValue& root, StoryTables& tables);
LevelData ParseLevelData(const JsonValue& root, const Table<Person>& persons);
void ParseBgmData(const JsonValue& root, StoryTables& tables);
void ParseDialogData(const JsonValue& root, StoryTables& tables);
void ParseBlocksData(const JsonValue& root, StoryTables& tables);
void ParseDecorationsData(const JsonValue& root, StoryTables& tables);
void ParseIconsData(const JsonValue& root, StoryTables& tables);
void ParseButtonMappingData(const JsonValue& root, StoryTables& tables);
void ParseMusicsData(const JsonValue& root, StoryTables& tables);
void ParseAlbumData(const JsonValue& root, StoryTables& tables);
void ParseDocumentsData(const JsonValue& root, StoryTables& tables);
void ParseProfilesData(const JsonValue& root, StoryTables& tables);
void ParseAchievementsData(const JsonValue& root, StoryTables& tables);
