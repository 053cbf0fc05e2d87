#include "data/DataManager.h"
#include "gallery/Gallery.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/mail/Mailbox.h"
#include "map/switching/EndingSwitcher.h"
#include "map/view/MapCamera.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

constexpr const char* EVERY_LETTER[] = {"0001", "0002", "0003", "0006", "0016", "0022", "0039", "0047", "0048"};

class MapGallery : public testing::TestWithParam<Controls> {
 protected:
  MapGallery() { Save().StartNewGame(); }

  StateMenuLevel2& Map() { return Ui().GetState<StateMenuLevel2>(); }

  // A game with every letter of the fixture open, some played.
  void OpenEverything() {
    for (const char* id : EVERY_LETTER) Save().SetLock(id, false);
    Achieve("0001", {"S1", "", ""});
    Achieve("0006", {"A1", "S1", ""});
    Achieve("0048", {"S1", "S1", "BAD1"});
  }

  // A submission whose every side reached these endings, waited out.
  void Achieve(const char* level_id, PerSide<std::string> endings) {
    Save().SetNewEnding(level_id, {{{endings[0]}, {endings[1]}, {endings[2]}}}, endings);
    game.Wait(20);
    Save().UpdateLevel(level_id);
  }

  void Enter() {
    // The tutorials that the map starts are not what these look at.
    for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16", "TUTORIAL17", "TUTORIAL21",
                                 "TUTORIAL22", "TUTORIAL24", "TUTORIAL25", "TUTORIAL27", "TUTORIAL30", "TUTORIAL70"}) {
      Save().SetTutorialRead(tutorial);
    }
    game.GoTo(UIManager::STATE_LOADGAMEDATA);
    game.GoTo(UIManager::STATE_MENULEVEL);
    game.WaitUntil("the map", [&] { return Map().IsBuilt(); });
    game.Settle();
  }

  // The map as it stands, then zoomed out step by step.
  void ShootEachZoom(std::string_view name) {
    game.Shoot(name);
    for (int level = 1; level <= MapCamera::AREA_ZOOM_LEVEL_MAX; ++level) {
      Map().OnMenuLevelZoomOut();
      game.Wait(1);
      game.Shoot(fmt::format("{}Zoom{}", name, level));
    }
  }

  Gallery game{GameSetup{.controls = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(, MapGallery, testing::Values(Controls::Mouse, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(MapGallery, NewMap) {
  Enter();
  game.Wait(3);
  ShootEachZoom("MapNew");
}

// The first letter of a new game, opened.
TEST_P(MapGallery, NewMapWindow) {
  Enter();
  game.Wait(3);
  Map().ShowLevelInformation(Map().GetLevelBlockLogic("lw", "0001"), false);
  game.Wait(1);
  game.Shoot("MapNewWindow");
}

TEST_P(MapGallery, FullMapAtEachZoom) {
  OpenEverything();
  Enter();
  ShootEachZoom("MapFull");
}

// Every letter of the game's own story open.
class WholeStoryGallery : public testing::TestWithParam<Controls> {
 protected:
  WholeStoryGallery() { Save().StartNewGame(); }

  Gallery game{GameSetup{.controls = GetParam(), .fixture = ""}};
};
INSTANTIATE_TEST_SUITE_P(, WholeStoryGallery, testing::Values(Controls::Mouse, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(WholeStoryGallery, EveryLetterAtEachZoom) {
  StateMenuLevel2& map = Ui().GetState<StateMenuLevel2>();
  for (const std::string& id : Data().GetLevelIDs()) Save().SetLock(id, false);
  for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16", "TUTORIAL17", "TUTORIAL21",
                               "TUTORIAL22", "TUTORIAL24", "TUTORIAL25", "TUTORIAL27", "TUTORIAL30", "TUTORIAL70"}) {
    Save().SetTutorialRead(tutorial);
  }
  game.GoTo(UIManager::STATE_LOADGAMEDATA);
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.WaitUntil("the map", [&] { return map.IsBuilt(); });
  game.Settle();
  game.Shoot("MapWhole");
  for (int level = 1; level <= MapCamera::AREA_ZOOM_LEVEL_MAX; ++level) {
    map.OnMenuLevelZoomOut();
    game.Wait(1);
    game.Shoot(fmt::format("MapWholeZoom{}", level));
  }
}

TEST_P(MapGallery, OpenWindows) {
  OpenEverything();
  Save().SetStoryRead("STORY05");  // so that the chosen side offers its switch
  Enter();
  // A letter of three sides, then one of a single side whose endings can be switched.
  LevelBlockLogicV5* block = Map().GetLevelBlockLogic("pi", "0048");
  ASSERT_TRUE(block);
  Map().ShowLevelInformation(block, false);
  game.Wait(1);
  game.Shoot("MapWindows");
  Map().ShowLevelInformation(Map().GetLevelBlockLogic("lw", "0001"), false);
  game.Wait(1);
  game.Shoot("MapWindowSwitch");
}

// A played letter's window half unfolded, and then half folded away after its title and slots have gone.
TEST_P(MapGallery, WindowOpeningAndClosing) {
  Save().SetLock("0001", false);
  Achieve("0001", {"S1", "", ""});
  Enter();
  game.Wait(3);
  Map().ShowLevelInformation(Map().GetLevelBlockLogic("lw", "0001"), false);
  game.Frames(2);
  game.Shoot("MapWindowOpening");
  game.Wait(1);
  Map().ShowLevelInformation(nullptr, true);
  game.Frames(6);
  game.Shoot("MapWindowClosing");
}

TEST_P(MapGallery, OpenMailbox) {
  Save().SetLock("0001", false);
  Achieve("0001", {"S1", "", ""});
  Save().SetLevelsToUnlock(std::vector<std::string>{"0006", "0002"});
  Enter();
  Map().Mail().OpenMailbox();
  game.Wait(1);
  game.Shoot("MapMailbox");
}

TEST_P(MapGallery, SwitchingMode) {
  OpenEverything();
  Save().SetStoryRead("STORY05");
  Achieve("0006", {"S1", "S1", ""});
  Enter();
  LevelBlockLogicV5* block = Map().GetLevelBlockLogic("lw", "0006");
  ASSERT_TRUE(block);
  Map().MoveTo(block, 0, true, true);
  Map().ShowLevelInformation(block, false);
  Map().Switcher().OnEnterEndingSwitchingMode();
  game.Frames(2);
  game.Shoot("MapSwitchingOpening");  // on its way down as it grows
  game.Wait(1);
  game.Shoot("MapSwitching");
  // Another ending tried: the ring moves to it, the saved one keeps its mark.
  Map().Switcher().OnNextEnding();
  game.Frames(2);
  game.Shoot("MapSwitchingTried");
}

// A letter of three sides on its way from the mailbox: the first side has come, the line to the second is being
// drawn, and the third is not there yet.
TEST_P(MapGallery, DeliveryOfThreeSides) {
  for (const char* id : {"0001", "0039"}) Save().SetLock(id, false);
  Achieve("0001", {"S1", "", ""});
  Achieve("0039", {"S1", "", ""});
  Save().SetLevelsToUnlock(std::vector<std::string>{"0048"});
  Enter();
  Map().Mail().OpenMailbox();
  Map().PickMails();
  game.WaitForMessage();
  game.DismissMessage();
  game.Wait(0.6);
  game.Shoot("MapDeliveryMidway");
}

// The game's own story, with its writers known to different degrees: a blank card, a name, a face without a name,
// a face with its name, and a second face.
class PortraitGallery : public testing::TestWithParam<Controls> {
 protected:
  PortraitGallery() { Save().StartNewGame(); }

  Gallery game{GameSetup{.controls = GetParam(), .fixture = ""}};
};
INSTANTIATE_TEST_SUITE_P(, PortraitGallery, testing::Values(Controls::Mouse), testing::PrintToStringParamName());

TEST_P(PortraitGallery, EveryStateOfAPortrait) {
  StateMenuLevel2& map = Ui().GetState<StateMenuLevel2>();
  for (const std::string& id : Data().GetLevelIDs()) Save().SetLock(id, false);
  for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16", "TUTORIAL17", "TUTORIAL21",
                               "TUTORIAL22", "TUTORIAL24", "TUTORIAL25", "TUTORIAL27", "TUTORIAL30", "TUTORIAL70"}) {
    Save().SetTutorialRead(tutorial);
  }
  const auto know = [](const std::string& code) {
    const std::string& letter = Data().GetPersonLevelIDs(code).front();
    for (int side = 0; side < Data().GetRowCount(letter); ++side) {
      if (Data().GetPersonNameCode(letter, side) == code) Save().SetLetterRead(letter, side);
    }
  };
  const auto picture = [](const std::string& code) {
    for (const std::string& id : Data().GetImageItems()) {
      if (std::ranges::count(Data().GetImageItem(id)->Characters, code) > 0) {
        Save().UnlockProfilesImage(id);
        return;
      }
    }
  };
  know("wzr");
  picture("pi");
  know("jz"), picture("jz");
  know("alicia"), picture("alicia"), Save().UnlockProfilesAvatar("alicia", 2);
  game.GoTo(UIManager::STATE_LOADGAMEDATA);
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.WaitUntil("the map", [&] { return map.IsBuilt(); });
  game.Settle();
  for (const char* code : {"lw", "wzr", "pi", "jz", "alicia"}) {
    if (LevelBlockLogicV5* first = map.GetLevelBlockLogic(code, Data().GetPersonLevelIDs(code).front())) {
      map.MoveTo(first, 0, true, true);
      game.Frames(2);
      game.Shoot(fmt::format("MapPortrait_{}", code));
    }
  }
}

}  // namespace
