/*
 * Drives the music player screen: moving through the track list, starting and stopping a track,
 * the three repeat modes and the handover to and from the game's outer music. Two sound paths
 * matter, the screen's own channel and the current music of Sound(), and the tests tell them apart
 * to see which one is heard. Tracks come from StoryData() and are unlocked in Save() before the
 * screen is entered. Input takes effect over the following frames, so most checks come after a
 * call that runs some.
 */
#include <gmock/gmock.h>

#include <set>

#include "data/DataManager.h"
#include "data/StorySource.h"
#include "driver/GameDriver.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "extras/StateMusics.h"
#include "extras/music/Jukebox.h"
#include "extras/music/MusicsItem.h"
#include "extras/music/RecordPlayer.h"
#include "extras/music/TrackList.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

using Mode = Jukebox::MusicsRepeatMode;

// This returns the screen. Its own Player() member is the part that holds the repeat mode and the
// playlist, hence the calls that read Player().Player().
StateMusics& Player() { return Ui().GetState<StateMusics>(); }
AudioSource& OwnChannel() { return Player().Find<AudioSource>("AudioSourceMU_musics"); }

// The track has to be in the music bundle, because the loaded clip is used without a check.
float LengthOf(const std::string& track) { return Bundles().LoadAsset<AudioClip>(Jukebox::BUNDLE, track)->Length(); }

// The row that shows the selection.
const MusicsItem& SelectedRow() { return Player().List().RowAt(Player().List().SelectedRow()); }

class MusicsBy : public testing::TestWithParam<Controls> {
 protected:
  MusicsBy() { SmallScreen<UIManager::STATE_EXTRAS>::Add(diary); }
  // Unlocking goes first, so that the screen opens with these tracks available. An empty list
  // opens it with whatever the save already holds.
  void Open(std::initializer_list<const char*> unlocked) {
    for (const char* track : unlocked) Save().UnlockMusicsItem(track);
    game.GoTo(UIManager::STATE_MUSICS);
  }
  void Down() {
    if (game.UsesPad()) {
      game.Press(PadButton::DpadDown);
    } else {
      game.Wheel(-1);
    }
    game.Frames();
  }
  // The same action starts the selected track and, when that track is playing, stops it. The row
  // is looked up at each call, because the selection may sit on another row by then.
  void PlaySelected() {
    if (game.UsesPad()) {
      game.Confirm();
    } else {
      game.Click(SelectedRow().GetNode().Path());
    }
    game.Frames();
  }
  void Back() {
    if (game.UsesPad()) {
      game.Cancel();
    } else {
      game.Click("CanvasMusics/General/Back");
    }
  }

  std::string diary;
  GameDriver game{{.controls = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(, MusicsBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(MusicsBy, LockedTracksShowQuestionMarksAndDoNotPlay) {
  Open({});
  // Without this check an empty catalogue could pass as a locked one.
  ASSERT_FALSE(Player().Tracks().empty());
  EXPECT_THAT(SelectedRow().GetNode().Require<Text>("ItemName").GetText(), testing::MatchesRegex("\\?+"));
  EXPECT_EQ(SelectedRow().ItemStatus(), MusicsItemStatus::Locked);
  // Both the single step and the page step look for an unlocked track and find none, so the
  // selection stays on the centre row where it began. Mouse and touch send nothing here and check
  // the state on entry.
  if (game.UsesPad()) {
    game.Press(PadButton::DpadDown);
    game.Press(PadButton::DpadRight);
    game.Confirm();
    game.Frames();
  }
  EXPECT_EQ(Player().List().SelectedRow(), TrackList::MUSICS_CENTER_VISUAL_INDEX) << "nothing to move to";
  EXPECT_FALSE(Player().IsMusicsPlaying);
  Back();
  game.WaitForState(UIManager::STATE_EXTRAS);
}

TEST_P(MusicsBy, ATrackPlaysOnItsOwnChannelAndStopsWhenChosenAgain) {
  // The first visit is there to learn the order of the tracks. The first and third are then
  // unlocked, with the second left locked between them, and the screen is entered afresh by way of
  // the extras.
  Open({});
  const auto& order = Player().Tracks();
  ASSERT_GE(order.size(), 3u);
  Save().UnlockMusicsItem(order[0]);
  Save().UnlockMusicsItem(order[2]);
  game.GoTo(UIManager::STATE_EXTRAS);
  game.GoTo(UIManager::STATE_MUSICS);
  if (game.UsesPad()) {
    game.Press(PadButton::DpadDown);
    game.Frames();
    EXPECT_EQ(Player().SelectedTrack(), order[2]) << "the locked one between is passed over";
  }
  // With the pad this plays order[2]; with mouse and touch it plays whatever track was selected on
  // entry.
  PlaySelected();
  // A copy of the name, which the checks below compare with the player, the clip and the channel.
  const std::string chosen = Player().SelectedTrack();
  EXPECT_TRUE(Player().IsMusicsPlaying);
  EXPECT_EQ(Player().PlayingMusic, chosen);
  EXPECT_TRUE(OwnChannel().IsPlaying());
  EXPECT_EQ(OwnChannel().GetClip()->Name(), chosen);
  EXPECT_EQ(SelectedRow().ItemStatus(), MusicsItemStatus::Playing);
  EXPECT_THAT(Player().Record().Title(), testing::Not(testing::IsEmpty()));
  // The record slides over several frames, and 0.4 seconds is enough for it to reach its end
  // position.
  game.Wait(0.4);
  EXPECT_FLOAT_EQ(Player().Record().GroupX(), RecordPlayer::RECORD_AND_COVER_X_PLAYING) << "slid out";
  PlaySelected();
  EXPECT_FALSE(Player().IsMusicsPlaying);
  EXPECT_FALSE(OwnChannel().IsPlaying());
  EXPECT_EQ(Player().Record().Title(), "");
  game.Wait(0.4);
  EXPECT_FLOAT_EQ(Player().Record().GroupX(), RecordPlayer::RECORD_AND_COVER_X_NOT_PLAYING);
  EXPECT_FLOAT_EQ(Player().Record().Rotation(), 0);
  Back();
  game.WaitForState(UIManager::STATE_EXTRAS);
}

// Plays the selected track under the given mode and lets it run out.
class Playlists : public testing::Test {
 protected:
  // Everything is unlocked before the screen opens, so the playlist can equal the whole track
  // list. The track selected on entry is kept, as each playlist has to begin with it.
  Playlists() {
    for (const std::string& track : StoryData().GetMusicsItems()) Save().UnlockMusicsItem(track);
    game.GoTo(UIManager::STATE_MUSICS);
    first = Player().SelectedTrack();
  }
  // The button steps through the modes in a ring. From RepeatAll one press gives Shuffle and a
  // second gives RepeatOne. No press is sent if the mode already fits.
  void Choose(Mode mode) {
    while (Player().Player().Mode() != mode) game.Press(PadButton::FaceLeft);
  }
  // Runs frames of a quarter second for the full length of the current track and a little over. A
  // clip of 10.1 seconds gives 40 whole steps plus 3, which is 43 frames or 10.75 seconds. The
  // extra steps cover the fraction cut off by the cast and the change to the next track. If the
  // track has already played for a while, the surplus goes to the one after it, which must be long
  // enough not to end too.
  void RunOut() {
    constexpr double STEP = 0.25;
    // The length is read before any frame runs, because PlayingMusic changes once the track ends.
    const float left = LengthOf(Player().PlayingMusic);
    game.Frames(static_cast<int>(left / STEP) + 3, STEP);
  }

  GameDriver game{{.controls = Controls::Pad}};
  std::string first;
};

TEST_F(Playlists, RepeatAllPlaysTheUnlockedTracksInTurnAndWrapsRound) {
  Choose(Mode::RepeatAll);
  game.Confirm();
  // Confirm just sets up the playlist; its first entry starts in a later frame.
  game.Frames(2);
  ASSERT_EQ(Player().PlayingMusic, first);
  // A looping source would never reach its end, and the playlist would not move on.
  EXPECT_FALSE(OwnChannel().IsLooping());
  const auto list = Player().Player().Playlist();
  EXPECT_EQ(list, Player().Tracks()) << "in the order of the list";
  // The count runs up to and including the size, so the modulo checks the wrap as well: four
  // tracks give the indices 1, 2, 3 and 0.
  for (size_t i = 1; i <= list.size(); ++i) {
    const std::string& next = list[i % list.size()];
    RunOut();
    EXPECT_EQ(Player().PlayingMusic, next);
    EXPECT_EQ(OwnChannel().GetClip()->Name(), next);
    EXPECT_TRUE(OwnChannel().IsPlaying());
  }
}

TEST_F(Playlists, ShufflePlaysTheChosenFirstAndStartsANewRoundWithoutARepeat) {
  Choose(Mode::Shuffle);
  game.Confirm();
  game.Frames(2);
  EXPECT_EQ(Player().PlayingMusic, first);
  std::set<std::string> heard{Player().PlayingMusic};
  const size_t count = Player().Tracks().size();
  // After the first track, count - 1 more have to be heard. The set reaches count just when none
  // of them came twice, so one repeat within the round fails the check.
  for (size_t i = 1; i < count; ++i) {
    RunOut();
    heard.insert(Player().PlayingMusic);
  }
  EXPECT_EQ(heard.size(), count) << "each once in a round";
  // Copied before the round ends, because the next round may begin with any track but this one.
  const std::string last = Player().PlayingMusic;
  RunOut();
  game.Frames(2);
  EXPECT_NE(Player().PlayingMusic, last);
  EXPECT_TRUE(OwnChannel().IsPlaying());
}

TEST_F(Playlists, RepeatOneLoopsAndSwitchingModesDoesNotCutTheTrack) {
  // No mode is chosen first: RepeatOne is what the player starts with.
  game.Confirm();
  game.Frames();
  ASSERT_EQ(Player().PlayingMusic, first);
  EXPECT_TRUE(OwnChannel().IsLooping());
  // The run goes past the end of the clip, so a source that did not loop would have stopped by
  // now.
  RunOut();
  EXPECT_EQ(Player().PlayingMusic, first);
  EXPECT_TRUE(OwnChannel().IsPlaying());
  // The change of mode comes while the track is in its second pass. It clears the loop flag and
  // leaves the sound alone, so the playlist takes over when this pass ends.
  Choose(Mode::RepeatAll);
  EXPECT_EQ(Player().PlayingMusic, first) << "not cut";
  EXPECT_FALSE(OwnChannel().IsLooping());
  RunOut();
  // Entry 0 of the playlist is the track that was just playing, so 1 is the one that follows.
  EXPECT_EQ(Player().PlayingMusic, Player().Player().Playlist()[1]);
}

TEST(Musics, ShuffleWithOneTrackPlaysItAgain) {
  GameDriver game({.controls = Controls::Pad});
  // A lone track is the edge case of the rule that a new round does not begin with the last one
  // heard: here there is no other to choose, and the player must still go on.
  Save().UnlockMusicsItem("oven");
  game.GoTo(UIManager::STATE_MUSICS);
  // The selection on entry need not be the unlocked track; a step down finds it, wherever it
  // stands in the list.
  game.Press(PadButton::DpadDown);
  game.Frames();
  ASSERT_EQ(Player().SelectedTrack(), "oven");
  while (Player().Player().Mode() != Mode::Shuffle) game.Press(PadButton::FaceLeft);
  game.Confirm();
  game.Frames(2);
  ASSERT_EQ(Player().PlayingMusic, "oven");
  // One frame more than RunOut uses, as a new round has to be made up before the track starts
  // again.
  game.Frames(static_cast<int>(LengthOf("oven") / 0.25) + 4, 0.25);
  EXPECT_EQ(Player().PlayingMusic, "oven");
  EXPECT_TRUE(OwnChannel().IsPlaying()) << "started again";
}

// Each repeat mode, started on a list of tracks that the music bundle does not hold.
class MissingTracks : public testing::TestWithParam<Mode> {
 protected:
  MissingTracks() {
    const StorySource bundles = BundleStorySource();
    // The new source answers for the asset MUSICS alone and hands every other request to the
    // bundle's source, which the lambda holds as a copy because it is used after the constructor
    // ends. Init has to come before GetMusicsItems, or the tracks of the real catalogue would be
    // unlocked instead.
    StoryData().Init([bundles](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
      if (asset != "MUSICS") return bundles(bundle, asset);
      return R"({"lost_reel": {"DISC": "red", "REP": "0"}, "lost_air": {"DISC": "red", "REP": "0"}})";
    });
    for (const std::string& track : StoryData().GetMusicsItems()) Save().UnlockMusicsItem(track);
    game.GoTo(UIManager::STATE_MUSICS);
  }

  GameDriver game{{.controls = Controls::Pad}};
};
std::string ModeName(const testing::TestParamInfo<Mode>& info) {
  // Indexed by the value of the mode, so the names must stand in the order of the enum. They
  // become part of the test names, which have to differ from one another.
  constexpr const char* NAMES[] = {"RepeatOne", "RepeatAll", "Shuffle"};
  return NAMES[static_cast<int>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(, MissingTracks, testing::Values(Mode::RepeatOne, Mode::RepeatAll, Mode::Shuffle), ModeName);

TEST_P(MissingTracks, ThePlayerTriesEachOnceAndStops) {
  while (Player().Player().Mode() != GetParam()) game.Press(PadButton::FaceLeft);
  game.Confirm();
  // Thirty frames are far more than two attempts need, so a player that kept trying would log more
  // failures than expected.
  game.Frames(30);
  EXPECT_FALSE(Player().IsMusicsPlaying);
  EXPECT_EQ(Player().PlayingMusic, "");
  EXPECT_FALSE(OwnChannel().IsPlaying());
  // RepeatOne has one track to try; the other two modes go through both entries of the list and
  // then give up.
  const int tried = GetParam() == Mode::RepeatOne ? 1 : 2;
  EXPECT_EQ(game.log.Take("StateMusics.Play Failed, cannot load"), tried) << "not again at every frame";
  // All rows are looked at, not just the selected one, since a failed track must not leave its
  // mark on any of them.
  for (int i = 0; i < TrackList::MUSICS_TOTAL_ITEM; ++i) {
    EXPECT_NE(Player().List().RowAt(i).ItemStatus(), MusicsItemStatus::Playing);
  }
}

TEST_F(Playlists, APlaylistSwitchedToRepeatOneBeforeItsFirstTrackStartsPlaysNothing) {
  Choose(Mode::RepeatAll);
  // Round to repeat-one between two frames, before the playlist has started its first entry.
  Player().PurchaseOrPlay();
  // The screen is called directly because a pad press could let frames pass, and the first entry
  // would then start.
  Player().SwitchRepeatMode();
  Player().SwitchRepeatMode();
  ASSERT_EQ(Player().Player().Mode(), Mode::RepeatOne);
  // The player counts as playing from the moment of the choice, before the channel makes a sound.
  // The frames that follow have to take this back.
  ASSERT_TRUE(Player().IsMusicsPlaying);
  game.Frames(3);
  EXPECT_FALSE(Player().IsMusicsPlaying) << "nothing that could loop";
  EXPECT_FALSE(OwnChannel().IsPlaying());
}

TEST(Musics, TheOuterMusicFadesAtEntryAndComesBackAfter) {
  GameDriver game;
  std::string diary;
  SmallScreen<UIManager::STATE_EXTRAS>::Add(diary);
  for (const std::string& track : StoryData().GetMusicsItems()) Save().UnlockMusicsItem(track);
  Sound().PlayMU("ferry");
  // Lets the outer music get going, so that its silence later on can be put down to the screen.
  game.Wait(1);
  game.GoTo(UIManager::STATE_MUSICS);
  game.Wait(1);
  EXPECT_FALSE(Sound().CurMU().IsPlaying());
  game.Pick(SelectedRow().GetNode().Path());
  EXPECT_TRUE(OwnChannel().IsPlaying());
  game.Click("CanvasMusics/General/Back");
  game.WaitForState(UIManager::STATE_EXTRAS);
  // Leaving the screen stops its own channel at once, while the outer music is given a second to
  // return.
  EXPECT_FALSE(OwnChannel().IsPlaying());
  game.Wait(1);
  EXPECT_EQ(Sound().CurMUName(), "ferry");
  EXPECT_TRUE(Sound().CurMU().IsPlaying());
}

TEST(Musics, AfterTheGoodEndingTheGamesOwnTrackIsTakenOverAndPlaysOn) {
  GameDriver game;
  std::string diary;
  SmallScreen<UIManager::STATE_EXTRAS>::Add(diary);
  for (const std::string& track : StoryData().GetMusicsItems()) Save().UnlockMusicsItem(track);
  Save().StartNewGame();
  // The good ending is what sets this case apart from the one before, where the outer music is
  // faded out on entry.
  Save().SetEnding(ENDING_GOOD);
  Sound().PlayMU("ferry");
  game.Wait(1);
  game.GoTo(UIManager::STATE_MUSICS);
  EXPECT_TRUE(Player().IsMusicsPlaying);
  EXPECT_EQ(Player().PlayingMusic, "ferry");
  EXPECT_EQ(Player().SelectedTrack(), "ferry") << "the list is centred on it";
  // The track goes on in Sound() and the player merely reports it as its own, so OwnChannel is not
  // looked at here.
  EXPECT_TRUE(Sound().CurMU().IsPlaying()) << "not restarted, not stopped";
  game.GoTo(UIManager::STATE_EXTRAS);
  EXPECT_TRUE(Sound().CurMU().IsPlaying());
  EXPECT_TRUE(Sound().CurMU().IsLooping()) << "it goes on after the screen";
}

TEST(Musics, MusicOutsideTheCatalogueCountsAsStopped) {
  GameDriver game;
  std::string diary;
  SmallScreen<UIManager::STATE_EXTRAS>::Add(diary);
  Save().StartNewGame();
  Save().SetEnding(ENDING_GOOD);
  Sound().PlayMU("chains_piano");  // a bundle track that the player does not list
  game.Wait(1);
  game.GoTo(UIManager::STATE_MUSICS);
  // The ending alone is not enough for a takeover; the music must also be in the player's list.
  // Otherwise the screen opens with no track, an empty name and no title.
  EXPECT_FALSE(Player().IsMusicsPlaying);
  EXPECT_EQ(Player().PlayingMusic, "");
  EXPECT_EQ(Player().Record().Title(), "");
}

TEST(Musics, TheListWrapsAndTheFrameStaysInsideItsFourRows) {
  GameDriver game({.controls = Controls::Pad});
  for (const std::string& track : StoryData().GetMusicsItems()) Save().UnlockMusicsItem(track);
  game.GoTo(UIManager::STATE_MUSICS);
  const int count = static_cast<int>(Player().Tracks().size());
  for (int i = 1; i <= count; ++i) {
    game.Press(PadButton::DpadDown);
    game.Frames();
    // After the last track the modulo gives 0, so the fourth press of four must land on the first
    // track again.
    EXPECT_EQ(Player().SelectedTrack(), Player().Tracks()[i % count]);
    // The frame goes down a row with each press until it reaches row 9. From there it stays put
    // and the list moves under it.
    EXPECT_EQ(Player().List().SelectedRow(), std::min(TrackList::MUSICS_CENTER_VISUAL_INDEX + i, 9));
  }
  game.Press(PadButton::DpadLeft);
  game.Frames();
  // A page searches from the fourth track on, which in a list of four is the one it started from.
  ASSERT_EQ(count, 4);
  EXPECT_EQ(Player().SelectedTrack(), Player().Tracks()[0]);
}

TEST(Musics, DraggingMovesRowsAndAWheelStepSnapsTheListBack) {
  GameDriver game;
  for (const std::string& track : StoryData().GetMusicsItems()) Save().UnlockMusicsItem(track);
  game.GoTo(UIManager::STATE_MUSICS);
  Node& area = game.Find("CanvasMusics/CanvasChild/MusicsArea");
  Node& anchor = area.Require("MusicsAnchor");
  const Vec2 start = area.WorldRect().Center();
  // Converts the list's own units to those of the pointer, so the drag covers 300 list units at
  // any screen scale.
  const float per_unit = area.WorldScale().y;
  const int first = Player().List().FirstPosition();
  game.Drag(start, start + Vec2{0, 300 * per_unit}, 30);
  // Two rows have passed and 20 units are left over, which puts a row at 140 units: 300 = 2 * 140
  // + 20. The position is taken modulo the number of rows because the rows are used in a ring.
  EXPECT_EQ(Player().List().FirstPosition(), (first + 2) % TrackList::MUSICS_TOTAL_ITEM);
  EXPECT_NEAR(anchor.AnchoredPosition().y, 20, 1);
  // The drag left the pointer 300 units away; it goes back over the list so that the wheel reaches
  // it.
  game.MoveTo(start);
  game.Wheel(-1);
  game.Frames();
  // The wheel step drops the 20 units left by the drag, so the anchor is back at exactly 0.
  EXPECT_EQ(anchor.AnchoredPosition().y, 0);
}

TEST(Musics, AListWithoutTracksNeitherMovesNorPlays) {
  GameDriver game;
  Node& root = Player().Find();
  auto& area = root.AddChild("EmptyArea");
  auto& anchor = area.AddChild("Anchor");
  // Built by hand with no tracks. The first callback fails the test if any row is asked to show
  // one, and the second says yes to every index, so nothing but the empty list can hold the cursor
  // back.
  TrackList list(
      area, anchor, {}, [](MusicsItem&, int, int) { FAIL() << "no row to show"; }, [](int) { return true; });
  list.MakeRows(Resources::Load<SceneTemplate>("ui/extras/MusicsItem")->Root());
  // The rows must exist before Reset can place them.
  list.Reset(0, 0);
  EXPECT_FALSE(list.MoveCursor(1));
  EXPECT_FALSE(list.MovePage(-1));
  list.Scroll(1);
  list.ApplyPendingMoves();
  // With no track, -1 stands for the selection. The rows are there all the same, but switched off.
  EXPECT_EQ(list.SelectedTrack(), -1);
  EXPECT_FALSE(list.RowAt(0).GetNode().IsActive());
  list.DestroyRows();
}

}  // namespace
