#include "driver/QuietMap.h"

#include "data/StoryIds.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "shell/Game.h"

void ReadTheMapsTutorials() {
  // The map saves a changed game as it is entered, and a game saved here would be one that the test did not make.
  const bool changed = DataSaver::CheckGameDataModified();
  for (const char* id : {tutorial::T00, tutorial::T11, tutorial::T16, tutorial::T17, tutorial::T21, tutorial::T24,
                         tutorial::T30, tutorial::T70}) {
    Save().SetTutorialRead(id);
  }
  if (!changed) DataSaver::MarkGameDataSaved();
}
