/*
 * Saves and loads games through the on-screen slot list, and checks both what the player is told
 * and what is left on disk. Most tests file games or write damaged files first, open the list,
 * wait for its workers with WaitForSlots, then choose a slot and read the labels, messages or
 * files. Failures come from swapping the disk under DataSaver, and the tests that do so put a
 * plain Disk back at the end. Expected complaints are taken out of the driver's log, which also
 * lets a test count them. The last tests cover the automatic save and the system file, whose
 * failures are told without the list.
 */
#include <gmock/gmock.h>

#include "dialog/FiledGames.h"
#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/Core.h"
#include "save/files/Disk.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

// The number is padded to two digits, so slot 4 is SaveLoadListItem04 and the auto-save, slot 0,
// is SaveLoadListItem00.
std::string SlotPath(int slot) {
  return fmt::format("CanvasSaveLoadList/BaseAnchor/MenuBackground/ItemsAnchor/SaveLoadListItem{:02}", slot);
}
std::string Line(int slot, std::string_view line) {
  return Scene::Current().Require<Text>(SlotPath(slot) + "/Lines/" + std::string(line)).GetText();
}
// Returns the texture itself, so comparing two results tells whether two slots share one picture,
// not merely whether they look alike.
const Texture* Thumbnail(int slot) {
  return Scene::Current().Require<RawImage>(SlotPath(slot) + "/Thumbnail").GetTexture();
}
std::string HomeFile(GameDriver&, const std::string& name) {
  return VantorPlatform::Core::GetAbsoluteFilePathToUserData(name);
}
std::string Common(std::string_view key) { return Localize("UI", "common", key); }

// A disk that is full whenever it is asked to make a file.
class FullDisk : public Disk {
 public:
  // Only making files fails. Reads still go through Disk, so a game filed before the swap can be
  // loaded and compared afterwards.
  int Create(const Path& path) override {
    throw std::system_error(ENOSPC, std::generic_category(), path.filename().string());
  }
};

// Waiting comes first because the current message is dereferenced straight away.
std::string ShownMessage(GameDriver& game) {
  game.WaitForMessage();
  return Messages().CurrentMessage()->content_;
}

class SaveListBy : public testing::TestWithParam<Controls> {
 protected:
  SaveListBy() { game.Settle(); }

  // With the mouse or a finger, on the slot; with the pad, by walking there from where the list starts.
  void Choose(int slot) {
    // Mouse and touch reach a slot directly, so only the pad needs the walk below.
    if (!game.UsesPad()) return game.Pick(SlotPath(slot));
    // Follows where the selection should be, press by press. Odd slots are in the left column and
    // even ones in the right, so the column is settled first and each row is then a step of 2:
    // from 1 to 4 is right to 2, then down to 4.
    int at = SaveLoadList().Selected();
    const auto press = [&](PadButton button, int step) {
      game.Press(button);
      at += step;
    };
    while (at % 2 != slot % 2) press(at % 2 ? PadButton::DpadRight : PadButton::DpadLeft, at % 2 ? 1 : -1);
    while (at < slot) press(PadButton::DpadDown, 2);
    while (at > slot) press(PadButton::DpadUp, -2);
    // A failed ASSERT leaves only this function, not the test, but it does keep Confirm from being
    // pressed on the wrong slot.
    ASSERT_EQ(SaveLoadList().Selected(), slot);
    game.Confirm();
  }
  // The leading :: is needed because this member hides the free function of the same name; without
  // it the call would not find the one that takes a driver.
  std::string ShownMessage() { return ::ShownMessage(game); }

  GameDriver game{{.controls = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(, SaveListBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(SaveListBy, AGameFiledInASlotComesBackFromIt) {
  Save().StartNewGame();
  // The 7 marks this game. The live value becomes 1 after saving, so a 7 seen later can only have
  // come from the slot.
  Save().SetRep(7);
  SaveLoadList().OpenSaveList(SaveThumbnailMode::Screenshot);
  WaitForSlots(game);
  EXPECT_FALSE(game.IsShown(SlotPath(0))) << "the auto-save takes no saves";
  const auto heading = [] {
    return Scene::Current().Require<Text>("CanvasSaveLoadList/BaseAnchor/MenuBackground/Heading").GetText();
  };
  EXPECT_EQ(heading(), Common("SAVELOADLIST_HEADING_SAVE"));
  Choose(4);
  // An empty slot asks the question for new data, with the slot's name put in place of the marker
  // in the text.
  EXPECT_EQ(ShownMessage(), ReplaceAll(Common("SAVELOADLIST_CONFIRM_NEWDATA"), "[[[slot_name]]]", "Pigeonhole 04"));
  game.AnswerQuestion(true);
  EXPECT_EQ(ShownMessage(), Common("SAVE_OK"));
  game.DismissMessage();
  EXPECT_FALSE(SaveLoadList().IsOpened());
  // These checks are ASSERTs because the following lines dereference what was loaded.
  ASSERT_TRUE(DataSaver::Check(4));
  const auto thumbnail = DataSaver::LoadGameData(4)->extras_save_->ScreenshotData;
  ASSERT_TRUE(thumbnail);
  const auto picture = Picture::Decode(std::string(thumbnail->begin(), thumbnail->end()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), SaveLoadListManager::final_width);
  EXPECT_EQ(picture->Height(), SaveLoadListManager::final_height);
  // The header's depth and colour type: 8 bits of red, green and blue, no alpha.
  ASSERT_GT(thumbnail->size(), 25u);
  // In a PNG the signature takes 8 bytes, the first chunk's length and type 8 more, and width and
  // height another 8, which puts the depth at offset 24 and the colour type at 25.
  EXPECT_EQ((*thumbnail)[24], 8);
  EXPECT_EQ((*thumbnail)[25], 2);

  Save().SetRep(1);
  SaveLoadList().OpenLoadList();
  WaitForSlots(game);
  EXPECT_EQ(Line(4, "TextSlot"), "Pigeonhole 04");
  EXPECT_EQ(heading(), Common("SAVELOADLIST_HEADING_LOAD")) << "the two lists say which is which";
  Choose(4);
  game.AnswerQuestion(true);
  // The load does not finish in the frame of the answer, so the test waits for the value itself to
  // change.
  game.WaitUntil("the saved game", [] { return Save().GetRep() == 7; });
  EXPECT_FALSE(SaveLoadList().IsOpened());
  // The load screen goes on to the map, which this build may not have.
  game.log.Take("ChangeState: there is no screen 1");
}

TEST_P(SaveListBy, AFailedSaveSaysSoAndKeepsTheListOpen) {
  // This must come before the disk is swapped, since File writes the slot through the same
  // DataSaver.
  File({.slot = 2, .reputation = 1});
  DataSaver::UseDisk(std::make_shared<FullDisk>());
  Save().SetRep(2);
  SaveLoadList().OpenSaveList(SaveThumbnailMode::TrueEnding);
  WaitForSlots(game);
  Choose(2);
  EXPECT_THAT(ShownMessage(), testing::HasSubstr("Pigeonhole 02"));
  game.AnswerQuestion(true);
  EXPECT_EQ(ShownMessage(), *LocalizeWithPlatformSupport("UI", "common", "SAVE_FAILED"));
  EXPECT_EQ(game.log.Take("Game Data 02 failed to save!"), 1);
  // The system file may be complained of too; the line is removed without counting it.
  game.log.Take("systemdata.aes");
  game.DismissMessage();
  EXPECT_TRUE(SaveLoadList().IsOpened());
  // The live game says 2 but the slot still holds 1, so the failed write did not touch the old
  // file.
  EXPECT_EQ(DataSaver::LoadGameData(2)->gameplay_save_->GetRep(), 1);

  DataSaver::UseDisk(std::make_shared<Disk>());
  // The list is still open, so the same slot can be tried again without reopening it, this time on
  // a working disk.
  Choose(2);
  game.AnswerQuestion(true);
  EXPECT_EQ(ShownMessage(), Common("SAVE_OK"));
  EXPECT_EQ(DataSaver::LoadGameData(2)->gameplay_save_->GetRep(), 2);
}

// A disk that refuses the slots' files, and writes the system file.
class SlotsRefused : public Disk {
 public:
  // True makes reading a slot fail and lets files be made; false lets slots be read and refuses to
  // make their files. The system file passes in both cases.
  explicit SlotsRefused(bool in_reading) : in_reading_(in_reading) {}
  std::vector<uint8_t> Read(const Path& path) override {
    if (in_reading_ && IsSlot(path)) throw std::system_error(EMFILE, std::generic_category(), path.filename());
    return Disk::Read(path);
  }
  int Create(const Path& path) override {
    if (!in_reading_ && IsSlot(path)) throw std::system_error(ENOSPC, std::generic_category(), path.filename());
    return Disk::Create(path);
  }

 private:
  // Goes by the start of the name, so gamedata02.aes and gamedata02.aes.broken both count as
  // slots, while systemdata.aes does not.
  static bool IsSlot(const Path& path) { return path.filename().string().starts_with("gamedata"); }
  bool in_reading_;
};

// The damaged file is set aside before the new one is refused, whether or not the system file was then written: the
// message says that the slot is now empty, not that nothing changed or that it kept what it held, and whether the
// options and extras were saved.
TEST_P(SaveListBy, AFailedSaveOverADamagedSlotShowsWhatIsLeftOnDisk) {
  // A slot of its own for each, since this run checks a slot's old file only once.
  for (const auto& [slot, system_written] : {std::pair{2, false}, {5, true}}) {
    SCOPED_TRACE(system_written ? "with the system file written" : "with nothing written");
    const std::string file = fmt::format("gamedata{:02}.aes", slot);
    // Sixty-four x's are no saved game, so the list shows the slot as damaged, and the same bytes
    // can be recognised later in the file set aside.
    ASSERT_TRUE(WriteFile(HomeFile(game, file), std::string(64, 'x')));
    Save().StartNewGame();
    // Changing an option gives the system file something to write. Whether that change is still
    // pending after the save is what tells the two passes apart.
    Save().SetCurrentMusicVolume(system_written ? 3 : 4);
    SaveLoadList().OpenSaveList(SaveThumbnailMode::TrueEnding);
    WaitForSlots(game);
    EXPECT_EQ(Line(slot, "TextSavedTime"), fmt::format("No. {:02} is damaged", slot));
    if (system_written) {
      // Here only the slot's file is refused and the options get through; with FullDisk neither
      // file can be made.
      DataSaver::UseDisk(std::make_shared<SlotsRefused>(false));
    } else {
      DataSaver::UseDisk(std::make_shared<FullDisk>());
    }
    Choose(slot);
    EXPECT_THAT(ShownMessage(), testing::HasSubstr(fmt::format("over the one in Pigeonhole {:02}", slot)));
    game.AnswerQuestion(true);
    EXPECT_EQ(ShownMessage(), *LocalizeWithPlatformSupport("UI", "common",
                                                           system_written ? "SAVE_FAILED_SLOT_SET_ASIDE_OPTIONS_KEPT"
                                                                          : "SAVE_FAILED_SLOT_SET_ASIDE"));
    game.DismissMessage();
    EXPECT_EQ(DataSaver::CheckSystemDataModified(), !system_written);
    // After the failure the list reads the slot again on its own, which takes some frames, and its
    // label goes from damaged to empty.
    game.WaitUntil("the slot read again",
                   [&] { return Line(slot, "TextSavedTime") == fmt::format("No. {:02} is empty", slot); });
    // The damaged bytes have moved unchanged to the .broken name and nothing took their place,
    // which is why the slot now counts as empty.
    EXPECT_EQ(ReadFile(HomeFile(game, file + ".broken")), std::string(64, 'x'));
    EXPECT_FALSE(FileExists(HomeFile(game, file)));
    game.log.TakeAll();
    DataSaver::UseDisk(std::make_shared<Disk>());
    // Closed so that the next pass opens the list afresh and reads its own damaged slot.
    SaveLoadList().CloseSaveLoadList();
    game.Settle();
  }
}

TEST_P(SaveListBy, ASaveThatKeptOnlyTheOptionsSaysSoAndLeavesTheSlotAsItWas) {
  // Too many open files when the slot's old file is read, or no room for the new one.
  for (const bool in_reading : {true, false}) {
    SCOPED_TRACE(in_reading ? "reading the slot" : "writing the slot");
    // Copied in, as an earlier run would have left it, so that this run has not read it yet.
    File({.slot = 3, .reputation = 1});
    // Slot 3 serves only as a source: its bytes become slot 2's file, which is then a sound game
    // holding reputation 1.
    const std::optional<std::string> before = ReadFile(HomeFile(game, "gamedata03.aes"));
    ASSERT_TRUE(before && WriteFile(HomeFile(game, "gamedata02.aes"), *before));
    Save().SetRep(2);
    Save().SetCurrentMusicVolume(in_reading ? 3 : 4);
    SaveLoadList().OpenSaveList(SaveThumbnailMode::TrueEnding);
    WaitForSlots(game);
    // Swapped only after the list has finished reading; otherwise the refused reads would strike
    // while the list opens instead of during the save.
    DataSaver::UseDisk(std::make_shared<SlotsRefused>(in_reading));
    Choose(2);
    game.AnswerQuestion(true);
    EXPECT_EQ(ShownMessage(), *LocalizeWithPlatformSupport("UI", "common", "SAVE_FAILED_SLOT_KEPT"));
    EXPECT_EQ(game.log.Take("Game Data 02 failed to save!"), 1);
    game.DismissMessage();
    DataSaver::UseDisk(std::make_shared<Disk>());
    game.Settle();
    game.log.TakeAll();
    EXPECT_TRUE(SaveLoadList().IsOpened());
    // Compares the optionals, so the file must still exist and hold the same bytes, even when
    // reading it was what failed.
    EXPECT_EQ(ReadFile(HomeFile(game, "gamedata02.aes")), before) << "a sound slot is not damaged by an error";
    EXPECT_FALSE(FileExists(HomeFile(game, "gamedata02.aes.broken")));
    EXPECT_FALSE(DataSaver::CheckSystemDataModified()) << "the options were written";
    SaveLoadList().CloseSaveLoadList();
    game.Settle();
  }
}

TEST_P(SaveListBy, OnlyASlotWithAGameCanBeLoaded) {
  File({.slot = 5, .reputation = 5});
  ASSERT_TRUE(WriteFile(HomeFile(game, "gamedata06.aes"), std::string(64, 'x')));
  // File leaves its game live with reputation 5. Starting afresh puts it at 0, so the check at the
  // end can tell that the failed load changed nothing.
  Save().StartNewGame();
  SaveLoadList().OpenLoadList();
  WaitForSlots(game);
  EXPECT_EQ(game.log.Take("gamedata06.aes"), 1);
  EXPECT_EQ(Line(6, "TextSavedTime"), "No. 06 is damaged");
  EXPECT_EQ(Line(3, "TextSavedTime"), "No. 03 is empty");
  // An empty slot does nothing when chosen; the few frames give a message the time to show up if
  // there were one.
  Choose(3);
  game.Frames(3);
  EXPECT_FALSE(Messages().IsShowingMessage());
  // A slot known to be damaged gives the failure at once, with no question to answer first.
  Choose(6);
  EXPECT_EQ(ShownMessage(), Common("LOAD_SAVEDATA_FAILED"));
  game.DismissMessage();
  // The file goes bad after the list has read it.
  ASSERT_TRUE(WriteFile(HomeFile(game, "gamedata05.aes"), std::string(64, 'x')));
  // The list still takes slot 5 for a sound game and asks its question, so the damage comes out
  // only when the answer starts the load.
  Choose(5);
  game.AnswerQuestion(true);
  EXPECT_EQ(ShownMessage(), Common("LOAD_SAVEDATA_FAILED"));
  EXPECT_EQ(game.log.Take("LoadGameData(int) failed: gamedata05.aes"), 1);
  EXPECT_EQ(Save().GetRep(), 0);
  EXPECT_TRUE(SaveLoadList().IsOpened());
}

TEST(SaveList, ShowsWhenEachGameWasFiledAndHowLongItWasPlayed) {
  GameDriver game;
  game.Settle();
  // 3725.5 seconds is 3600 + 120 + 5 and a half, shown as 01:02:05 with the fraction dropped. The
  // good ending adds a filled star, and the bad one in slot 2 a hollow one.
  File({.slot = 1, .play_seconds = 3725.5, .ending = ENDING_GOOD, .thumbnail = Banded(WHITE_PIXEL, BLACK_PIXEL)});
  File({.slot = 2, .play_seconds = 59, .ending = ENDING_BAD});
  File({.slot = 3, .mode = SaveThumbnailMode::CommonEnding});
  File({.slot = AUTO_SAVE_SLOT});
  // Only a slot without a thumbnail of its own falls back on a picture file.
  const Picture stand_in = Banded(WHITE_PIXEL, BLACK_PIXEL, 32, 18);
  // Both slots get a picture file 32 wide, but slot 1 was filed with a thumbnail and keeps it, so
  // only slot 2 shows the file.
  for (const int slot : {1, 2}) {
    ASSERT_TRUE(WriteFile(HomeFile(game, fmt::format("gamedata{:02}.png", slot)), stand_in.EncodePng()));
  }
  SaveLoadList().OpenLoadList();
  WaitForSlots(game);

  EXPECT_THAT(Line(1, "TextPlaySeconds"), testing::EndsWith("01:02:05 ★"));
  EXPECT_THAT(Line(2, "TextPlaySeconds"), testing::EndsWith("00:00:59 ☆"));
  EXPECT_EQ(Line(1, "TextSavedTime"), "Filed 11 March 2024, 21:00");
  EXPECT_EQ(Line(AUTO_SAVE_SLOT, "TextSlot"), "Autosave");
  EXPECT_EQ(Thumbnail(1)->Width(), SaveLoadListManager::final_width);
  EXPECT_EQ(Thumbnail(2)->Width(), stand_in.Width());
  // Slot 3 has a game but neither a thumbnail nor a picture file, so it gets an icon, and not the
  // one for an empty slot.
  EXPECT_NE(Thumbnail(3), Thumbnail(4));
  EXPECT_EQ(Thumbnail(4), Thumbnail(5)) << "both empty";
  EXPECT_EQ(Thumbnail(AUTO_SAVE_SLOT)->Width(), Thumbnail(4)->Width());
}

TEST(SaveList, AThumbnailLargerThanTheGameWritesIsNotDecoded) {
  GameDriver game;
  game.Settle();
  const int width = SaveLoadListManager::final_width, height = SaveLoadListManager::final_height;
  File({.slot = 1, .thumbnail = Banded(WHITE_PIXEL, BLACK_PIXEL)});
  // Slots 2 and 3 are each one pixel too large in a single direction, so width and height must
  // both be checked; slot 1, at the exact size, is still shown.
  File({.slot = 2, .thumbnail = Banded(WHITE_PIXEL, BLACK_PIXEL, width + 1, height)});
  File({.slot = 3, .thumbnail = Banded(WHITE_PIXEL, BLACK_PIXEL, width, height + 1)});
  File({.slot = 4, .thumbnail = Banded(WHITE_PIXEL, BLACK_PIXEL, 4096, 4096)});
  // Filed without a thumbnail, so its icon is what the three refused ones are compared with.
  File({.slot = 5});
  SaveLoadList().OpenLoadList();
  WaitForSlots(game);

  EXPECT_EQ(Thumbnail(1)->Width(), width);
  for (const int slot : {2, 3, 4}) EXPECT_EQ(Thumbnail(slot), Thumbnail(5)) << slot << ": the icon of a saved game";
  // Taking the line for slot 04 removes it from the log, which is why the next count is 2, for
  // slots 2 and 3, and not 3.
  EXPECT_EQ(game.log.Take("the thumbnail of slot 04 is 4096 x 4096, larger than any the game writes"), 1);
  EXPECT_EQ(game.log.Take("larger than any the game writes"), 2);
}

TEST(SaveList, ThePadWalksTheGridAndStartsAtTheLatestGame) {
  GameDriver game({.controls = Controls::Pad});
  game.Settle();
  File({.slot = 8});
  // The minute makes slot 8 the older game. Slots 3 and 10 are then filed with no wait between
  // them, and the list starts at 3.
  game.Wait(60);
  File({.slot = 3});
  File({.slot = 10});
  SaveLoadList().OpenLoadList();
  WaitForSlots(game);
  EXPECT_EQ(SaveLoadList().Selected(), 3);

  struct Step {
    PadButton button;
    int reaches;
  };
  using enum PadButton;
  // Left from 3 and right from 4 stay put at the edges. Below 10 lies the auto-save, slot 0, in a
  // row of its own: down and right do nothing there, and up leads to 9 in the left column,
  // although the way down came from 10.
  for (const auto [button, reaches] : {Step{DpadLeft, 3}, Step{DpadRight, 4}, Step{DpadRight, 4}, Step{DpadDown, 6},
                                       Step{StickDown, 8}, Step{DpadDown, 10}, Step{DpadDown, 0}, Step{DpadDown, 0},
                                       Step{DpadRight, 0}, Step{DpadUp, 9}, Step{DpadUp, 7}}) {
    game.Press(button);
    EXPECT_EQ(SaveLoadList().Selected(), reaches);
  }
  // Held from slot 7, the direction has a second to repeat through 5 and 3 to 1, where the grid
  // ends.
  game.Hold(DpadUp);
  game.Wait(1);
  game.Hold(DpadUp, false);
  EXPECT_EQ(SaveLoadList().Selected(), 1) << "a held direction repeats";
  game.Cancel();
  EXPECT_FALSE(SaveLoadList().IsOpened());

  SaveLoadList().OpenSaveList(SaveThumbnailMode::Screenshot);
  WaitForSlots(game);
  EXPECT_EQ(SaveLoadList().Selected(), 3);
  // From 3 the presses reach 5, 7 and 9, and the fourth has nowhere to go because the auto-save is
  // hidden while saving.
  for (int i = 0; i < 4; ++i) game.Press(DpadDown);
  EXPECT_EQ(SaveLoadList().Selected(), 9) << "no auto-save to go down to";
}

TEST(SaveList, AFirstTouchSelectsAndAHiddenSlotTakesNone) {
  GameDriver game({.controls = Controls::Touch});
  game.Settle();
  SaveLoadList().OpenLoadList();
  WaitForSlots(game);
  // The position is taken while the load list shows this slot, so that the same point can be
  // touched later when the save list hides it.
  const Vec2 auto_slot = game.Find(SlotPath(AUTO_SAVE_SLOT)).WorldRect().Center();
  game.Click(auto_slot);
  EXPECT_EQ(SaveLoadList().Selected(), AUTO_SAVE_SLOT);
  SaveLoadList().CloseSaveLoadList();

  SaveLoadList().OpenSaveList(SaveThumbnailMode::Screenshot);
  WaitForSlots(game);
  // Touched twice because a first touch only selects; neither may select or choose the hidden
  // slot.
  for (int touch = 0; touch < 2; ++touch) game.Click(auto_slot);
  EXPECT_EQ(SaveLoadList().Selected(), SaveLoadListManager::NONE);
  game.Click(SlotPath(7));
  game.Frames(2);
  EXPECT_EQ(SaveLoadList().Selected(), 7);
  // The single touch on slot 7 selected it without going on to ask about saving.
  EXPECT_FALSE(Messages().IsShowingMessage());
}

TEST(SaveList, TheBackButtonCloses) {
  GameDriver game;
  game.Settle();
  SaveLoadList().OpenLoadList();
  WaitForSlots(game);
  game.Click("CanvasSaveLoadList/BaseAnchor/GeneralPlatformControls/Back");
  game.Frames();
  EXPECT_FALSE(SaveLoadList().IsOpened());
  // Checks the scene as well as the manager's own state, so a list that counts as closed but is
  // still drawn would fail.
  EXPECT_FALSE(game.IsShown("CanvasSaveLoadList/BaseAnchor/MenuBackground"));
}

}  // namespace

namespace {

TEST(AutoSave, AFailureIsToldOnceAndPlayGoesOn) {
  GameDriver game;
  game.Settle();
  Save().StartNewGame();
  DataSaver::UseDisk(std::make_shared<FullDisk>());
  for (int visit = 0; visit < 2; ++visit) {
    // A different value on each visit leaves a change to be saved both times, so the second visit
    // fails to write as well.
    Save().SetRep(visit + 1);
    // Entering this screen is what sets off the automatic save.
    game.GoTo(UIManager::STATE_MENULEVEL);
    if (visit == 0) {
      EXPECT_EQ(ShownMessage(game), Common("AUTOSAVE_FAILED"));
      game.DismissMessage();
    }
    game.Frames(10);
    EXPECT_FALSE(Messages().IsShowingMessage()) << "told only once";
    // Nothing reached the disk, so the change must still count as unsaved even though the player
    // is not told again.
    EXPECT_TRUE(DataSaver::CheckGameDataModified());
    // Leaves the screen so that the next pass enters it anew and sets off another save.
    game.GoTo(UIManager::STATE_EXTRAS);
  }
  game.log.TakeAll();
  DataSaver::UseDisk(std::make_shared<Disk>());
}

}  // namespace

namespace {

// The options and the collections live in the system file, which leaving the options screen writes on its own.
TEST(SystemFile, AFailedWriteIsToldOnceUntilOneSucceeds) {
  GameDriver game;
  game.Settle();
  // Goes through the real screens, since leaving the options with the OK button is what writes the
  // system file.
  const auto set_music = [&](int volume) {
    game.GoTo(UIManager::STATE_START);
    game.Click("CanvasStart/Options");
    game.WaitForState(UIManager::STATE_OPTIONS);
    game.Click(
        fmt::format("CanvasOptions/CanvasChild/ScrollView/OptionsArea/MusicVolume/Option/Volumes/Block{}", volume));
    game.Click("CanvasOptions/CanvasChild/GeneralPlatformControls/ButtonOk");
    game.WaitForState(UIManager::STATE_START);
  };
  // Tells whether a message came up within ten frames and closes it if so, so that each call
  // answers only for the change just made.
  const auto told = [&] {
    game.Frames(10);
    if (!Messages().IsShowingMessage()) return false;
    EXPECT_EQ(Messages().CurrentMessage()->content_, Common("SYSTEMSAVE_FAILED"));
    game.DismissMessage();
    return true;
  };
  // Kept in a variable because the same full disk is put back later, after the write that
  // succeeds.
  const auto full = std::make_shared<FullDisk>();
  DataSaver::UseDisk(full);
  set_music(3);
  EXPECT_TRUE(told());
  set_music(4);
  EXPECT_FALSE(told()) << "told only once";
  EXPECT_EQ(Save().GetCurrentMusicVolume(), 4) << "the game plays on with the options it could not keep";
  EXPECT_TRUE(DataSaver::CheckSystemDataModified());

  DataSaver::UseDisk(std::make_shared<Disk>());
  // This write succeeds without a message and clears the pending change, and it also lets the next
  // failure be told again.
  set_music(5);
  EXPECT_FALSE(told());
  EXPECT_FALSE(DataSaver::CheckSystemDataModified());
  DataSaver::UseDisk(full);
  set_music(6);
  EXPECT_TRUE(told()) << "told again once a write has succeeded since";
  game.log.TakeAll();
  DataSaver::UseDisk(std::make_shared<Disk>());
}

}  // namespace
