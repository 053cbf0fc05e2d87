/*
 * Plays films on the playback screen and checks where each one leads, what it unlocks and how a
 * missing file is handled. A film's name is set on StateVideoPlayback before the state changes,
 * and the screen it was entered from decides whether it can be skipped and where it returns. The
 * kiosk tests build games of their own, because they need another configuration than the shared
 * fixture.
 */
#include <gmock/gmock.h>

#include "dialog/DialogWatch.h"
#include "dialog/StoryManager.h"
#include "driver/GameDriver.h"
#include "driver/Tutorials.h"
#include "engine/core/Files.h"
#include "engine/platform/Os.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "framework/Const.h"
#include "framework/GameConfig.h"
#include "front/StateVideoPlayback.h"
#include "front/VideoPlayerPC.h"
#include "save/SaveData.h"
#include "shell/GameManager.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

namespace {

// The members are built in the order diary, game, dialog and destroyed in reverse, so diary
// outlives the game whose album screen was added with it.
class Films : public testing::Test {
 protected:
  Films() {
    dialog.Connect();
    ReadTheMapsTutorials();
    SmallScreen<UIManager::STATE_ALBUM>::Add(diary);
  }
  void Play(const std::string& movie) {
    Ui().GetState<StateVideoPlayback>().SetMovieName(movie);
    game.GoTo(UIManager::STATE_VIDEOPLAYBACK);
  }
  // For a film that may end as soon as its screen has faded in, before the screen could be seen settled.
  void StartPlaying(const std::string& movie) {
    Ui().GetState<StateVideoPlayback>().SetMovieName(movie);
    // ChangeState is called directly below, so any change still under way has to finish first.
    game.Settle();
    Ui().ChangeState(UIManager::STATE_VIDEOPLAYBACK);
    // Waits only until the state is current; waiting for it to settle could miss a film that ends
    // at once.
    game.WaitUntil("the film's screen", [] { return Ui().CurrentState() == UIManager::STATE_VIDEOPLAYBACK; });
  }
  VideoPlayerPC& player() { return Ui().GetState<StateVideoPlayback>().Player(); }

  std::string diary;
  GameDriver game{{.fixture = ""}};
  DialogWatch dialog;
};

TEST_F(Films, TheFiveFilesAreBuilt) {
  for (const char* file : {"opening", "opening_en", "opening_jp", "staff_a", "staff_b"}) {
    EXPECT_TRUE(engine::FileExists(engine::Os::AssetsFolder() + "/Data/" + file + ".mp4")) << file;
  }
}

TEST_F(Films, TheOpeningPlaysWithSoundToItsEndAndLeadsToTheMap) {
  Play("opening");
  // The bare name resolves to the English file here, yet the unlock further down is recorded under
  // the bare name.
  EXPECT_EQ(player().MoviePath, engine::Os::AssetsFolder() + "/Data/opening_en.mp4");
  game.WaitUntil("the film", [&] { return player().PlayerStatus == VideoPlayerPC::STATUS_PLAYING; });
  game.Wait(1);
  const auto& video = player().GetNode().Require<engine::VideoPlayer>();
  EXPECT_TRUE(video.IsPlaying());
  EXPECT_GT(video.Length(), 10);
  EXPECT_EQ(player().GetNode().Require<engine::RawImage>().GetColor(), engine::WHITE);
  game.Click("CanvasVideoPlayback/BG");  // Not from the album: no skipping.
  EXPECT_EQ(player().PlayerStatus, VideoPlayerPC::STATUS_PLAYING);
  // The film runs to its end inside this wait, so the limit has to stay above its length.
  game.WaitForState(UIManager::STATE_MENULEVEL, 60);
  EXPECT_TRUE(Save().CheckAlbumImageUnlocked("opening"));
  EXPECT_TRUE(Save().CheckMusicsItemUnlocked("pia"));
}

TEST_F(Films, AClosingFilmFromTheAlbumCanBeSkippedAndGoesBackThere) {
  // Visiting the album first makes it the screen the film returns to; entered from elsewhere, a
  // closing film goes on to a story.
  game.GoTo(UIManager::STATE_ALBUM);
  Play("staff_a");
  game.Click("CanvasVideoPlayback/BG");
  game.WaitForState(UIManager::STATE_ALBUM);
  EXPECT_EQ(Stories().CurrentStoryId(), "");
  EXPECT_TRUE(Save().CheckAlbumImageUnlocked("staff_a"));
  EXPECT_FALSE(Save().CheckProfilesImageUnlocked("staff_a"));  // Watching again from the album is no news.
}

TEST_F(Films, AMissingFilmIsSurvivedAndTheStoryGoesOn) {
  StartPlaying("staff_missing");
  // Leaves room for the player to give up on preparing the film, plus the change of screens.
  game.WaitForState(UIManager::STATE_STORY, VideoPlayerPC::PREPARE_TIME_OUT + 5);
  EXPECT_GE(game.log.Take("Video Error"), 1);
  // Any closing film but staff_a is expected to go on here; staff_a itself leads to STORY07A_4 in
  // the last test of this fixture.
  EXPECT_THAT(dialog.started, testing::Contains("STORY07B_4"));
}

TEST_F(Films, AFilmThatCannotBeOpenedEndsAtOnce) {
  StartPlaying("staff_missing");
  // The screen's fades in and out, and not the time-out.
  game.WaitForState(UIManager::STATE_STORY, 2 * StateBase::FADELONG_TIME + 1);
  EXPECT_EQ(game.log.Take("Video Error"), 1);
}

TEST_F(Films, SkippingFromTheCommandLineStillUnlocks) {
  engine::Os::SetCommandLine({std::string(VideoPlayerPC::SKIP_ARGUMENT)});
  // Neither Play nor StartPlaying is used: both wait to see the film's screen, which a skipped
  // film may leave too soon.
  Ui().GetState<StateVideoPlayback>().SetMovieName("staff_a");
  Ui().ChangeState(UIManager::STATE_VIDEOPLAYBACK);
  game.WaitForState(UIManager::STATE_STORY);
  EXPECT_THAT(dialog.started, testing::Contains("STORY07A_4"));
  EXPECT_TRUE(Save().CheckMusicsItemUnlocked("chains_final"));
  EXPECT_TRUE(Save().CheckProfilesImageUnlocked("staff_a"));
}

void Kiosk(GameConfig& config) { config.AUTO_CLEAR_SAVE_DATA = true; }

// In a kiosk the visitor takes over from a film of the album by touching the mouse; other films play on.
TEST(KioskFilms, MovingTheMouseStopsOnlyAFilmFromTheAlbum) {
  for (const bool kiosk : {true, false}) {
    SCOPED_TRACE(kiosk ? "kiosk" : "at home");
    std::string diary;
    // Naming std::function gives both branches one type; outside the kiosk it is empty and changes
    // nothing.
    GameDriver game{{.fixture = "", .configure = kiosk ? Kiosk : std::function<void(GameConfig&)>()}};
    SmallScreen<UIManager::STATE_ALBUM>::Add(diary);
    // A second small screen, with an id other than the album's, gives the film an origin that is
    // not the album.
    SmallScreen<2000>::Add(diary);
    auto& films = Ui().GetState<StateVideoPlayback>();
    const auto play_from = [&](int screen, const char* movie) {
      game.GoTo(screen);
      films.SetMovieName(movie);
      game.GoTo(UIManager::STATE_VIDEOPLAYBACK);
      game.WaitUntil("the film", [&] { return films.Player().PlayerStatus == VideoPlayerPC::STATUS_PLAYING; });
    };

    play_from(2000, "staff_a");
    game.MoveTo(engine::Vec2{400, 300});
    game.Wait(1);
    EXPECT_EQ(films.Player().PlayerStatus, VideoPlayerPC::STATUS_PLAYING);

    // The previous film is still playing when play_from leaves for the album, so this also covers
    // breaking off one film to start another.
    play_from(UIManager::STATE_ALBUM, "staff_a");
    game.MoveTo(engine::Vec2{500, 600});
    game.Wait(1);
    EXPECT_EQ(game.State(), kiosk ? UIManager::STATE_ALBUM : UIManager::STATE_VIDEOPLAYBACK);
  }
}

// Someone who watched a whole film has been at the kiosk until its end, not since their last touch.
TEST(KioskFilms, TheEndOfAFilmRestartsTheIdleClock) {
  GameDriver game{{.fixture = "", .configure = Kiosk}};
  ReadTheMapsTutorials();
  // The last touch before the film. Nothing else is pressed from here on.
  game.Press(engine::Key::Space);
  Ui().GetState<StateVideoPlayback>().SetMovieName("opening");
  game.GoTo(UIManager::STATE_VIDEOPLAYBACK);
  game.WaitForState(UIManager::STATE_MENULEVEL, 120);
  // The reference turns false once this GameManager is destroyed, which is how the reset is
  // noticed.
  const engine::Ref<GameManager> first = &Game();
  // Stops 5 steps short of the limit, with the warning already up. Counted from the key press, the
  // film's more than 10 seconds would have used up those 5 and the game would be gone. The 10
  // steps after that pass the limit by 5.
  game.Frames(static_cast<int>(CONST::AUTO_RESET_AFTER_SECONDS) - 5, 1);
  EXPECT_TRUE(first);
  EXPECT_TRUE(game.IsShown("BGMsgForAutoReset"));
  game.Frames(10, 1);
  EXPECT_FALSE(first);
  game.WaitForStartUp();
}

}  // namespace
