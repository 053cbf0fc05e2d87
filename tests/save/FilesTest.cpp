/*
 * Saves games to real files, disturbs the work with a failing disk, damaged bytes or a killed
 * process, and checks what can be read afterwards. Replacement disks go in through
 * DataSaver::UseDisk: FaultyDisk counts operations and fails them by number, CrampedDisk refuses
 * files by name. Many tests save with SaveGeneration, which puts one number into both slot 1 and
 * the system file, so that reading the two back tells which save each came from. Restart leaves no
 * live game, so a test starts or loads one before it saves a slot again.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "framework/GameConfig.h"
#include "save/SampleGame.h"
#include "save/SaveFixture.h"
#include "save/SaveHooks.h"
#include "save/SlotInfo.h"
#include "save/files/Disk.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Records the operations, and fails those that `fails` picks by their number.
class FaultyDisk : public Disk {
 public:
  explicit FaultyDisk(std::function<bool(size_t)> fails) : fails_(std::move(fails)) {}

  // The step comes before the real operation, as in Sync, Rename and SyncFolder, so a failure or a
  // kill at that number leaves the operation undone.
  int Create(const Path& path) override { return Step("create"), Disk::Create(path); }
  // The step falls between the two halves, so a failure leaves a torn file: of 100 bytes, the
  // first 50 are written.
  void Write(int descriptor, std::span<const uint8_t> bytes, const Path& path) override {
    Disk::Write(descriptor, bytes.first(bytes.size() / 2), path);
    Step("write");
    Disk::Write(descriptor, bytes.subspan(bytes.size() / 2), path);
  }
  void Sync(int descriptor, const Path& path) override { Step("sync"), Disk::Sync(descriptor, path); }
  // Closes first, so that a failure reported here does not leave the descriptor open.
  void Close(int descriptor, const Path& path) override { Disk::Close(descriptor, path), Step("close"); }
  void Rename(const Path& from, const Path& to) override { Step("rename"), Disk::Rename(from, to); }
  void SyncFolder(const Path& folder) override { Step("sync folder"), Disk::SyncFolder(folder); }

  std::vector<std::string> operations;

 private:
  // The name is recorded before the check, so the operation's number is size() - 1, counted from 0
  // for each new disk, and a failed operation still shows in the list.
  void Step(const char* operation) {
    operations.push_back(operation);
    if (fails_(operations.size() - 1)) throw std::system_error(ENOSPC, std::generic_category(), "disk trouble");
  }

  std::function<bool(size_t)> fails_;
};

class SaveFiles : public SaveFixture {
 protected:
  using Files = std::map<std::string, std::string>;

  // Puts a fresh disk in use, whose count begins at 0, and returns it so that a test can read the
  // recorded operations. It stays in use until another disk replaces it.
  std::shared_ptr<FaultyDisk> Fail(std::function<bool(size_t)> fails) {
    auto disk = std::make_shared<FaultyDisk>(std::move(fails));
    DataSaver::UseDisk(disk);
    return disk;
  }
  void MendDisk() { DataSaver::UseDisk(std::make_shared<Disk>()); }

  // Maps file names to their bytes. The map sorts by name, so tests can list the expected files in
  // order and compare whole folders before and after.
  Files OnDisk() const {
    Files files;
    for (const auto& entry : fs::directory_iterator(PathOf(""))) {
      files[entry.path().filename()] = engine::ReadFile(entry.path()).value_or("");
    }
    return files;
  }
  void Put(std::string_view name, std::string_view bytes) { ASSERT_TRUE(engine::WriteFile(PathOf(name), bytes)); }

  // Changes both files, in a way that says which generation they are.
  static bool SaveGeneration(int generation, DataSaver::Callback on_game = {}, DataSaver::Callback on_system = {}) {
    // The slot carries the full number and the system file its last digit as the music volume, so
    // generation 30 reads back as 30 and 0.
    LiveSave().SetRep(generation);
    LiveSave().SetCurrentMusicVolume(generation % 10);
    return DataSaver::SaveGameData(1, std::move(on_game), std::move(on_system));
  }
  // Throws if the slot cannot be read, which fails the calling test.
  static int SavedGeneration() { return DataSaver::LoadGameData(1).value().gameplay_save_->GetRep(); }

  static SlotInfo Info(int slot) {
    const auto read = DataSaver::GetInfo(slot);
    // The summary is read by a worker, so it has to be joined before the result is taken.
    DataSaver::JoinWorkers();
    EXPECT_TRUE(read->IsDone());
    return read->Result();
  }
};

TEST_F(SaveFiles, AGameComesBackInTheNextRun) {
  EXPECT_FALSE(DataSaver::HasExistingData);
  Achieve("0001", {"S1"});
  LiveSave().SetLastTry("0001", {{{"L2", "L1"}}});
  LiveSave().UnlockAlbumImage("dawn");
  ASSERT_TRUE(DataSaver::SaveGameData(10));
  EXPECT_THAT(OnDisk(), ElementsAre(testing::Key("gamedata10.aes"), testing::Key("systemdata.aes")));
  // Only the system file learns of this view; slot 10 still holds dawn as new, and loading it
  // later must not undo the view.
  LiveSave().MarkAlbumImageAsViewed("dawn");
  DataSaver::TrySaveSystemData();

  Restart();
  EXPECT_TRUE(DataSaver::Initialized && DataSaver::HasExistingData);
  // A restart brings back the system file alone: no game is live until a slot is loaded, and slot
  // 9 was never written.
  EXPECT_FALSE(LiveSave().gameplay_save_ || LiveSave().GetStoryRead("STORY03") || DataSaver::LoadGameData(9));
  // The inner call reads the slot, the outer one makes it the live game.
  ASSERT_TRUE(DataSaver::LoadGameData(DataSaver::LoadGameData(10).value()));
  EXPECT_TRUE(data.Progress().GetDoubleS("0001"));
  EXPECT_THAT(LiveSave().GetLastTry("0001")->se_sequence_[0], ElementsAre("L2", "L1"));
  EXPECT_FALSE(LiveSave().CheckAlbumImageNew("dawn"));

  EXPECT_TRUE(DataSaver::ClearSaveData());
  EXPECT_FALSE(DataSaver::Initialized);
  EXPECT_THAT(OnDisk(), ElementsAre(testing::Key("gamedata10.aes")));
}

TEST_F(SaveFiles, AutoSaveWritesOnlyChangesAndKeepsStillDuringAStory) {
  std::string animation;
  DataSaver::PlaySaveAnimationCallback = [&] { animation += "play "; };
  DataSaver::StopSaveAnimationCallback = [&] { animation += "stop "; };
  // Of the four attempts only the second may play the animation: the first and third find no
  // change, and the last one, though it has a change, falls on a story screen.
  DataSaver::TryAutoSave();
  EXPECT_FALSE(DataSaver::Check(0));

  LiveSave().SetRep(1);
  DataSaver::TryAutoSave();
  DataSaver::TryAutoSave();
  SaveHooks::Current().is_story_screen = [] { return true; };
  LiveSave().SetRep(2);
  DataSaver::TryAutoSave();
  EXPECT_EQ(animation, "play stop stop ");
  EXPECT_TRUE(fs::exists(PathOf("gamedata00.aes")));
}

TEST_F(SaveFiles, WhicheverOperationFailsTheSlotKeepsItsOldGameAndTheFailureShows) {
  const std::vector<std::string> steps = {"create", "write", "sync", "close", "rename", "sync folder"};
  const auto watched = Fail([](size_t) { return false; });
  ASSERT_TRUE(DataSaver::SaveSystemData());
  ASSERT_EQ(watched->operations, steps);
  // A slot saved with the system file stages both, then puts the system file in place before the slot.
  ASSERT_TRUE(SaveGeneration(1));
  ASSERT_THAT(watched->operations,
              ElementsAre("create", "write", "sync", "close", "rename", "sync folder", "create", "write", "sync",
                          "close", "create", "write", "sync", "close", "rename", "rename", "sync folder"));
  // The list also holds the 6 steps of the system save above, so 17 - 6 leaves the 11 operations
  // of a slot save, numbered 0 to 10.
  const size_t operations = watched->operations.size() - steps.size();

  for (size_t failing = 0; failing < operations; ++failing) {
    SCOPED_TRACE(failing);
    // At number 10, the last folder sync, both files already have their final names, so the save
    // counts as done although the trouble is logged.
    const bool only_unsynced = failing == operations - 1;
    ASSERT_TRUE(SaveGeneration(1));

    Fail([&](size_t number) { return number == failing; });
    int callbacks = 0;
    EXPECT_EQ(SaveGeneration(
                  2, [&] { ++callbacks; }, [&] { ++callbacks; }),
              only_unsynced);
    // Both callbacks run whether the save succeeds or fails, so a caller waiting on them is not
    // left hanging.
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(DataSaver::CheckGameDataModified(), !only_unsynced);
    // Only one number fails, so after a failed pair the second attempt at the system file gets
    // through. That is why the volume below is 2 in each round while the slot may still hold 1.
    EXPECT_FALSE(DataSaver::CheckSystemDataModified()) << "the system file is written alone when the pair fails";
    EXPECT_EQ(log.Take("disk trouble"), 1);
    EXPECT_EQ(log.Take("(General) Save Data: Game Data 01 failed to save!"), !only_unsynced);
    // Two files and no more: a failed save must clear away what it staged.
    EXPECT_EQ(OnDisk().size(), 2u);

    MendDisk();
    // Reads everything anew from the disk, so that values left in memory cannot hide a file that
    // was not written.
    Restart();
    EXPECT_EQ(SavedGeneration(), only_unsynced ? 2 : 1) << "a slot replaced only by a save that says so";
    EXPECT_EQ(LiveSave().GetCurrentMusicVolume(), 2);
    LiveSave().StartNewGame();
  }
}

// A disk that has no room for the files whose names begin with `refused`.
class CrampedDisk : public Disk {
 public:
  explicit CrampedDisk(std::string refused) : refused_(std::move(refused)) {}
  int Create(const Path& path) override {
    // Matches the beginning of the name, since a file is staged under a longer name than its final
    // one.
    if (path.filename().string().starts_with(refused_))
      throw std::system_error(ENOSPC, std::generic_category(), "full");
    return Disk::Create(path);
  }

 private:
  std::string refused_;
};

TEST_F(SaveFiles, ASaveThatCannotWriteTheSystemFileLeavesTheSlotAsItWas) {
  ASSERT_TRUE(SaveGeneration(1));
  DataSaver::UseDisk(std::make_shared<CrampedDisk>("systemdata"));
  bool told = false;
  // The flags are read inside the callback, because whoever is told of the failure must already
  // find both files marked as still to be saved.
  EXPECT_FALSE(SaveGeneration(
      2, {}, [&] { told = DataSaver::CheckGameDataModified() && DataSaver::CheckSystemDataModified(); }));
  EXPECT_TRUE(told);
  EXPECT_EQ(SavedGeneration(), 1);
  EXPECT_EQ(log.Take("full"), 2);  // the pair, then the system file alone
  log.Take("failed to save");

  // With room for the system file only, it is kept and the slot is not.
  DataSaver::UseDisk(std::make_shared<CrampedDisk>("gamedata"));
  EXPECT_FALSE(SaveGeneration(3));
  EXPECT_TRUE(DataSaver::CheckGameDataModified());
  EXPECT_FALSE(DataSaver::CheckSystemDataModified());
  EXPECT_EQ(log.Take("full"), 1);
  log.Take("failed to save");
  MendDisk();
  Restart();
  EXPECT_EQ(SavedGeneration(), 1);
  // Slot and system file now differ on purpose: the slot kept generation 1, while the settings
  // moved on to 3.
  EXPECT_EQ(LiveSave().GetCurrentMusicVolume(), 3);
}

TEST_F(SaveFiles, ADamagedSlotIsSetAsideBeforeASaveReplacesIt) {
  ASSERT_TRUE(SaveGeneration(1));
  const std::string damaged = OnDisk()["gamedata01.aes"].substr(0, 160);
  Put("gamedata01.aes", damaged);
  Restart();
  LiveSave().StartNewGame();
  EXPECT_TRUE(Info(1).damaged);
  // An empty slot is not a damaged one.
  EXPECT_FALSE(Info(2).damaged);
  log.Take("gamedata01.aes");
  ASSERT_TRUE(SaveGeneration(2));
  // The second save finds a sound slot, so it must not set anything aside: one log entry, and no
  // second broken file.
  ASSERT_TRUE(SaveGeneration(3));
  EXPECT_EQ(log.Take("gamedata01.aes is unreadable"), 1);
  EXPECT_EQ(OnDisk()["gamedata01.aes.broken"], damaged);
  EXPECT_EQ(SavedGeneration(), 3);
  EXPECT_FALSE(Info(1).damaged);
  EXPECT_FALSE(OnDisk().contains("gamedata01.aes.broken2"));
}

TEST_F(SaveFiles, AFailedAutoSaveIsToldOnceUntilOneSucceeds) {
  int told = 0;
  SaveHooks::Current().auto_save_failed = [&] { ++told; };
  // A file where the folder should be.
  const fs::path folder = fs::path(PathOf("")).parent_path();
  fs::remove_all(folder);
  std::ofstream(folder) << "in the way";
  ASSERT_TRUE(fs::is_regular_file(folder));
  for (int rep = 1; rep <= 3; ++rep) {
    LiveSave().SetRep(rep);
    DataSaver::TryAutoSave();
  }
  // Three failures are logged but the player is told once. The success at 4 ends that silence, so
  // the failure at 5 is told again.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(log.Take("failed to save"), 3);
  log.TakeAll();

  // With the obstacle gone there is still no folder, so the next save has to make it.
  fs::remove(folder);
  LiveSave().SetRep(4);
  DataSaver::TryAutoSave();
  EXPECT_TRUE(DataSaver::Check(0));
  DataSaver::UseDisk(std::make_shared<CrampedDisk>(""));
  LiveSave().SetRep(5);
  DataSaver::TryAutoSave();
  EXPECT_EQ(told, 2);
  log.TakeAll();
}

TEST_F(SaveFiles, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewGame) {
  LiveSave().gameplay_save_ = SampleGame(3, 2, 0).gameplay_save_;
  // A large picture makes the writes longer, so that more of the kills fall inside one.
  LiveSave().extras_save_->ScreenshotData.emplace(200'000);
  ASSERT_TRUE(SaveGeneration(0));
  std::mt19937 random(5);
  for (int round = 0; round < 30; ++round) {
    // The writer reports each generation once it has been told that it is saved.
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      int generation = SavedGeneration();
      // Reports first and saves after: a number enters the pipe only once its save has returned
      // true. The first report is the generation already on disk.
      while (write(reports[1], &generation, sizeof generation) > 0 && SaveGeneration(++generation)) {
      }
      // Reached only when a save or a report fails, and then the check for a signal below fails
      // too. _exit keeps the forked copy from running the test program's own cleanup.
      _exit(1);
    }
    // The reading loop below ends only when no writing end is open, so the parent has to give up
    // its own.
    close(reports[1]);
    int confirmed = 0;
    // Waits until the writer is running, so that the random delay is not spent on its start.
    EXPECT_GT(read(reports[0], &confirmed, sizeof confirmed), 0);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    // Empties the pipe of reports sent before the kill, so that confirmed ends as the last one.
    while (read(reports[0], &confirmed, sizeof confirmed) > 0) {
    }
    close(reports[0]);

    ASSERT_TRUE(WIFSIGNALED(status));
    Restart();
    ASSERT_FALSE(DataSaver::BrokenSystemData);
    ASSERT_TRUE(DataSaver::LoadGameData(DataSaver::LoadGameData(1).value()));
    // The writer may die after a save but before its report: with 7 confirmed, the slot may hold 7
    // or 8. Less would be a lost save.
    ASSERT_THAT(LiveSave().GetRep() - confirmed, testing::AnyOf(0, 1));
  }
}

TEST_F(SaveFiles, AWriterKilledAtEveryStepOfASlotSaveLeavesNothingHalfDone) {
  ASSERT_TRUE(SaveGeneration(1));
  const auto counted = Fail([](size_t) { return false; });
  ASSERT_TRUE(SaveGeneration(2));
  const size_t steps = counted->operations.size();
  MendDisk();
  // Runs one round past the last operation: there the writer is not killed and must exit by
  // itself.
  for (size_t step = 0; step <= steps; ++step) {
    SCOPED_TRACE(step);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // Between the system file and the slot too: the step after the first rename.
      Fail([step](size_t number) {
        if (number == step) kill(getpid(), SIGKILL);
        return false;
      });
      SaveGeneration(3);
      _exit(0);
    }
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_EQ(WIFSIGNALED(status), step < steps);

    Restart();
    ASSERT_FALSE(DataSaver::BrokenSystemData);
    // A killed writer cannot clear up after itself, so the next start has to remove its staged
    // files.
    for (const auto& [name, bytes] : OnDisk()) EXPECT_THAT(name, testing::Not(testing::EndsWith(".new")));
    // Killed at number 8, before the first rename, both files are still 2; at 9 the volume is 3
    // and the slot 2; at 10 both are 3. A slot at 3 with the volume at 2 would mean the wrong
    // order.
    const int slot = SavedGeneration();
    const int volume = LiveSave().GetCurrentMusicVolume();
    // The slot is replaced only after the system file, which is then already in place.
    EXPECT_TRUE((slot == 2 && (volume == 2 || volume == 3)) || (slot == 3 && volume == 3)) << slot << " " << volume;
    LiveSave().StartNewGame();
    // Puts both files back to 2, where the next round expects them.
    ASSERT_TRUE(SaveGeneration(2));
  }
}

// As two copies of the game would, had the second not been turned away by the folder's lock, or on a file system
// without locks: each stages its files under a name of its own, so that neither renames the other's half-written one.
TEST_F(SaveFiles, TwoWritersOnOneFolderNeverTearAFile) {
  LiveSave().gameplay_save_ = SampleGame(3, 2, 0).gameplay_save_;
  LiveSave().extras_save_->ScreenshotData.emplace(200'000);
  ASSERT_TRUE(SaveGeneration(0));
  constexpr int LAST = 30;
  pid_t writers[2];
  for (pid_t& writer : writers) {
    writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      for (int generation = 1; generation <= LAST; ++generation) {
        if (!SaveGeneration(generation)) _exit(1);
      }
      _exit(0);
    }
  }
  for (const pid_t writer : writers) {
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  Restart();
  EXPECT_FALSE(DataSaver::BrokenSystemData);
  // Each writer's final renames bring in generation 30, so the result is the same whichever of
  // them finishes last.
  EXPECT_EQ(SavedGeneration(), LAST);
  EXPECT_EQ(LiveSave().GetCurrentMusicVolume(), LAST % 10);
  for (const auto& [name, bytes] : OnDisk()) EXPECT_THAT(name, testing::Not(testing::EndsWith(".new")));
}

TEST_F(SaveFiles, ARecordThatCouldNotBeReadBackIsNeverWritten) {
  Achieve("0001", {"S1"});
  ASSERT_TRUE(SaveGeneration(1));
  // A history record with no rows would not load again. The save has to notice this before it
  // replaces the good slot, and still call back.
  LiveSave().GetLastHistory("0001")->rowcount_ = 0;
  bool called = false;
  EXPECT_FALSE(SaveGeneration(2, {}, [&] { called = true; }));
  EXPECT_TRUE(called && DataSaver::CheckGameDataModified());
  EXPECT_EQ(log.TakeAll().size(), 2u);
  EXPECT_EQ(SavedGeneration(), 1);
}

TEST_F(SaveFiles, AnUnreadableSlotIsReportedAndChangesNothing) {
  ASSERT_TRUE(SaveGeneration(1));
  const std::string good = OnDisk()["gamedata01.aes"];
  for (const std::string& bad :
       {std::string(), good.substr(0, 99), good.substr(0, 160), std::string(64, 'x'), OnDisk()["systemdata.aes"]}) {
    Put("gamedata02.aes", bad);
    const Files before = OnDisk();
    EXPECT_FALSE(DataSaver::LoadGameData(2));
    EXPECT_EQ(log.Take("LoadGameData(int) failed: gamedata02.aes"), 1);
    EXPECT_FALSE(Info(2).HoldsGame());
    // Take removes the entries it counts, so this one comes from the summary and not from the load
    // above.
    EXPECT_EQ(log.Take("gamedata02.aes"), 1);
    EXPECT_EQ(OnDisk(), before);
  }
  // A game without its extras is refused as a whole, and the live game stays as it was.
  EXPECT_FALSE(DataSaver::LoadGameData(GameData{std::make_shared<GameplaySave>(), nullptr}));
  EXPECT_EQ(log.Take("LoadGameData(GameData) failed: "), 1);
  EXPECT_EQ(LiveSave().GetRep(), 1);
}

TEST_F(SaveFiles, AnUnreadableSystemFileIsSetAsideBeforeAnythingReplacesIt) {
  Put("systemdata.aes", "first");
  Restart();
  EXPECT_TRUE(DataSaver::BrokenSystemData && DataSaver::HasExistingData && DataSaver::Initialized);

  Put("systemdata.aes", "second");
  // The first two operations fail and later ones work. While the damaged file cannot be moved
  // away, a save has to fail and leave it in place; once the disk works, the same call succeeds.
  Fail([](size_t number) { return number < 2; });
  Restart();
  EXPECT_FALSE(DataSaver::SaveSystemData());
  EXPECT_EQ(OnDisk()["systemdata.aes"], "second");
  EXPECT_TRUE(DataSaver::SaveSystemData());

  EXPECT_EQ(OnDisk()["systemdata.aes.broken"], "first");
  // The first name is taken, so the second damaged file gets a number instead of overwriting the
  // earlier one.
  EXPECT_EQ(OnDisk()["systemdata.aes.broken2"], "second");
  EXPECT_EQ(log.Take("systemdata.aes is unreadable"), 2);
  EXPECT_EQ(log.Take("disk trouble"), 2);
  Restart();
  EXPECT_FALSE(DataSaver::BrokenSystemData);
}

TEST_F(SaveFiles, ABuildWithoutItsPassPhraseRefusesToStartAndLeavesTheSavesAlone) {
  ASSERT_TRUE(SaveGeneration(1));
  const Files before = OnDisk();
  // A missing phrase and one that is not a string.
  for (const std::string_view settings : {R"({})", R"({"SAVE_PASS_PHRASE": 1})"}) {
    GameConfig::Instance() = GameConfig::FromJson(fmt::format(R"({{"SETTINGS": {}}})", settings));
    log.TakeAll();
    EXPECT_THROW(Restart(), engine::FatalError);
    EXPECT_EQ(OnDisk(), before);
    // The files are sound and only the phrase is lacking, so they must not be taken for damaged
    // and set aside.
    EXPECT_FALSE(DataSaver::BrokenSystemData);
  }
  GameConfig::Unload();
  Restart();
  EXPECT_EQ(SavedGeneration(), 1);
}

TEST_F(SaveFiles, ASlotThatNamesLettersTheStoryNoLongerHasStillPlays) {
  SaveData& save = LiveSave();
  save.gameplay_save_ = SampleGame(5, 2, 0).gameplay_save_;
  save.SetLevelsToUnlock({{"0005", "0002"}});
  save.SetEnvelopeSlot(1, "0005:L");
  save.SetLastLevelId("0005");
  ASSERT_TRUE(DataSaver::SaveGameData(1));

  ASSERT_TRUE(DataSaver::LoadGameData(DataSaver::LoadGameData(1).value()));
  save.SetSelectedEndingId("0001", 0, "A1");
  // Loading drops what points at letter 0005, namely the unlock, the envelope in slot 1 and the
  // last level, but keeps its history.
  EXPECT_THAT(save.GetLevelsToUnlock(), ElementsAre("0002"));
  EXPECT_THAT(save.GetOccupiedSlots(), ElementsAre(4));
  EXPECT_EQ(save.GetLastLevelId(), "");
  EXPECT_TRUE(save.HasHistory("0005"));
}

TEST_F(SaveFiles, SummariesComeFromWorkersThatAreJoinedAtQuit) {
  EXPECT_FALSE(Info(3).HoldsGame());
  Wait(3725.5);
  LiveSave().SetEnding(ENDING_BAD);
  LiveSave().extras_save_->ScreenshotData = {1, 2, 3};
  ASSERT_TRUE(DataSaver::SaveGameData(3));
  const SlotInfo info = Info(3);
  EXPECT_EQ(info.saved_time, SaveTime::Local(engine::Time::UtcNow()));
  // Part seconds are dropped, not rounded: 3725.5 becomes 3725.
  EXPECT_EQ(info.play_seconds, 3725);
  EXPECT_EQ(info.ending, ENDING_BAD);
  EXPECT_THAT(info.thumbnail.value(), ElementsAre(1, 2, 3));

  Put("gamedata03.png", "png");
  const auto picture = DataSaver::ReadThumbnailFile(3);
  std::thread::id reader;
  DataSaver::GetInfo(3, [&](SlotInfo) { reader = std::this_thread::get_id(); });
  // Quitting joins the workers, so both results are ready without JoinWorkers, and the callback
  // cannot outlive the local it writes to.
  DataSaver::DeInitialize();
  // A default id would mean that the callback never ran, and this thread's id that it did not run
  // on a worker.
  EXPECT_THAT(reader, testing::AllOf(testing::Ne(std::thread::id()), testing::Ne(std::this_thread::get_id())));
  EXPECT_THAT(picture->Result(), ElementsAre('p', 'n', 'g'));
}

TEST_F(SaveFiles, ASlotWithoutASavedTimeShowsWhenItsFileWasWritten) {
  const std::string_view xml =
      R"(<record name="Root" type="GameData"><record name="gameplay_save_"/><record name="extras_save_"/></record>)";
  // Encrypts a hand-written record with both parts but no saved time, so the summary has to fall
  // back on the file's own time.
  ASSERT_TRUE(DataSaver::SaveGameData(2, DataSaver::Encrypt(DataSaver::Bytes(xml.begin(), xml.end())).value()));
  const std::chrono::sys_seconds written{std::chrono::seconds(1'000'000'000)};
  fs::last_write_time(PathOf("gamedata02.aes"), std::chrono::file_clock::from_sys(written));
  EXPECT_EQ(Info(2).saved_time, SaveTime::Local(written));
  // A tick is 100 nanoseconds, so the billion seconds add 10'000'000'000'000'000 ticks to the
  // 621'355'968'000'000'000 between year 1 and 1970.
  EXPECT_EQ(SaveTime::Utc(written).ticks, 631'355'968'000'000'000);
  EXPECT_EQ(SaveTime::Utc(written).ToString(), "2001-09-09 01:46:40");
}

TEST_F(SaveFiles, PackedFilesReplaceNothingUnlessAllAreSoundAndFit) {
  ASSERT_TRUE(SaveGeneration(1));
  const PackedData packed = DataSaver::LoadPackedData().value();
  ASSERT_TRUE(SaveGeneration(2));
  const Files before = OnDisk();

  PackedData damaged = packed;
  damaged.system_save_->resize(32);
  EXPECT_FALSE(DataSaver::SavePackedData(damaged));
  // Numbers 0 to 3 stage the first file and 4 creates the second, so 5 stops halfway through its
  // bytes, before either has replaced anything.
  Fail([](size_t number) { return number == 5; });  // while writing the second file
  EXPECT_FALSE(DataSaver::SavePackedData(packed));
  EXPECT_EQ(log.TakeAll().size(), 2u);
  EXPECT_EQ(OnDisk(), before);
  EXPECT_EQ(LiveSave().GetCurrentMusicVolume(), 2);

  EXPECT_TRUE(DataSaver::SavePackedData(packed));
  EXPECT_EQ(SavedGeneration(), 1);
  // There is no restart in between, so a successful import also has to bring the live settings up
  // to date.
  EXPECT_EQ(LiveSave().GetCurrentMusicVolume(), 1);
}

}  // namespace
