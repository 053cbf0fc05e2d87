#include <gmock/gmock.h>

#include "dialog/DialogWatch.h"
#include "dialog/StoryManager.h"
#include "driver/GameDriver.h"
#include "driver/Tutorials.h"
#include "engine/core/Files.h"
#include "engine/platform/Os.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "front/StateVideoPlayback.h"
#include "front/VideoPlayerPC.h"
#include "save/SaveData.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

namespace {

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
  EXPECT_EQ(player().MoviePath, engine::Os::AssetsFolder() + "/Data/opening_en.mp4");
  game.WaitUntil("the film", [&] { return player().PlayerStatus == VideoPlayerPC::STATUS_PLAYING; });
  game.Wait(1);
  const auto& video = player().GetNode().Require<engine::VideoPlayer>();
  EXPECT_TRUE(video.IsPlaying());
  EXPECT_GT(video.Length(), 10);
  EXPECT_EQ(player().GetNode().Require<engine::RawImage>().GetColor(), engine::WHITE);
  game.Click("CanvasVideoPlayback/BG");  // Not from the album: no skipping.
  EXPECT_EQ(player().PlayerStatus, VideoPlayerPC::STATUS_PLAYING);
  game.WaitForState(UIManager::STATE_MENULEVEL, 60);
  EXPECT_TRUE(Save().CheckAlbumImageUnlocked("opening"));
  EXPECT_TRUE(Save().CheckMusicsItemUnlocked("pia"));
}

TEST_F(Films, AClosingFilmFromTheAlbumCanBeSkippedAndGoesBackThere) {
  game.GoTo(UIManager::STATE_ALBUM);
  Play("staff_a");
  game.Click("CanvasVideoPlayback/BG");
  game.WaitForState(UIManager::STATE_ALBUM);
  EXPECT_EQ(Stories().CurrentStoryId(), "");
  EXPECT_TRUE(Save().CheckAlbumImageUnlocked("staff_a"));
  EXPECT_FALSE(Save().CheckProfilesImageUnlocked("staff_a"));  // Watching again from the album is no news.
}

TEST_F(Films, AMissingFilmIsSurvivedAndTheStoryGoesOn) {
  Play("staff_missing");
  game.WaitForState(UIManager::STATE_STORY, VideoPlayerPC::PREPARE_TIME_OUT + 5);
  EXPECT_GE(game.log.Take("Video Error"), 1);
  EXPECT_THAT(dialog.started, testing::Contains("STORY07B_4"));
}

TEST_F(Films, SkippingFromTheCommandLineStillUnlocks) {
  engine::Os::SetCommandLine({std::string(VideoPlayerPC::SKIP_ARGUMENT)});
  Ui().GetState<StateVideoPlayback>().SetMovieName("staff_a");
  Ui().ChangeState(UIManager::STATE_VIDEOPLAYBACK);
  game.WaitForState(UIManager::STATE_STORY);
  EXPECT_THAT(dialog.started, testing::Contains("STORY07A_4"));
  EXPECT_TRUE(Save().CheckMusicsItemUnlocked("chains_final"));
  EXPECT_TRUE(Save().CheckProfilesImageUnlocked("staff_a"));
}

}  // namespace
