#include "driver/Tutorials.h"

#include <fmt/format.h>

#include <functional>

#include "data/StoryIds.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "shell/Game.h"

namespace {

// The map saves a changed game as it is entered, and a game saved there would be one that the test did not make.
void LeavingTheGameUnchanged(const std::function<void()>& mark) {
  const bool changed = DataSaver::CheckGameDataModified();
  mark();
  if (!changed) DataSaver::MarkGameDataSaved();
}

}  // namespace

void ReadTheMapsTutorials() {
  LeavingTheGameUnchanged([] {
    for (const char* id : {tutorial::T00, tutorial::T11, tutorial::T16, tutorial::T17, tutorial::T21, tutorial::T24,
                           tutorial::T30, tutorial::T70}) {
      Save().SetTutorialRead(id);
    }
  });
}

void ReadEveryTutorial() {
  LeavingTheGameUnchanged([] {
    for (int number = 0; number < 100; ++number) {
      for (const char* variant : {"", "B"}) Save().SetTutorialRead(fmt::format("TUTORIAL{:02}{}", number, variant));
    }
  });
}
