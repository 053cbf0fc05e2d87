/*
 * Checks how one screen gives way to the next: the fade out, the leaving, the loading, the entry,
 * and what is refused or unloaded on the way. Small screens write what happens to them into a
 * shared diary, so an order of events is compared as text, such as "leave2000 left2000 enter2 ".
 * The driver moves time on by seconds, by frames or until a state is reached, and its log shows
 * the refusals. The later tests run the game's own screens and ask the bundles which pictures are
 * loaded.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/RouteTable.h"
#include "data/DataManager.h"
#include "dialog/FiledGames.h"
#include "dialog/SaveLoadListManager.h"
#include "dialog/SideMenuChoice.h"
#include "driver/GameDriver.h"
#include "driver/LetterReader.h"
#include "driver/Tutorials.h"
#include "engine/render/Picture.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/GameConfig.h"
#include "front/StateOptions.h"
#include "letter/StateLetter2.h"
#include "map/StateMenuLevel2.h"
#include "play/StatePlay.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "shell/CgCamera.h"
#include "shell/SmallScreens.h"

namespace {

// Ids that the game does not use. Only the first is among those that their fade holds back.
using Held = SmallScreen<2>;
using Free = SmallScreen<2000>;
using Third = SmallScreen<3000>;

// Starts each test on Free with an empty diary. The order of the members matters: the diary comes
// first because the screens write into it, and the game comes before the screens that are added to
// it. Being destroyed in reverse, the diary also outlives them all.
class ScreenChange : public testing::Test {
 protected:
  ScreenChange() {
    // Getting to Free writes its own entry into the diary, so the diary is emptied only
    // afterwards.
    game.GoTo(Free::ID);
    diary.clear();
  }
  // How dark the cover over the screens is: 0 shows the screen, 1 hides it wholly.
  float OverlayAlpha() { return game.Find<engine::Image>("CanvasOverlay/Background").Alpha(); }

  std::string diary;
  GameDriver game;
  Held& held = Held::Add(diary);
  Free& free = Free::Add(diary);
  Third& third = Third::Add(diary);
};

TEST_F(ScreenChange, TheOldScreenFadesOutBeforeTheNewOneEnters) {
  // The effect is read from the screen being left, not from the one entered. Its fade takes about
  // 0.8 seconds: after 0.4 the cover is half opaque.
  free.effect = StateBase::EFFECT_FADELONG;
  Ui().ChangeState(Held::ID);
  game.Wait(0.4);
  // "leave" is written as the fade begins and "left" only when it is over, so halfway through
  // there is just the first.
  EXPECT_EQ(diary, "leave2000 ");
  EXPECT_NEAR(OverlayAlpha(), 0.5, 0.05);

  game.WaitForState(Held::ID);
  EXPECT_EQ(diary, "leave2000 left2000 enter2 ");
  EXPECT_EQ(Ui().PreviousState(), Free::ID);
  EXPECT_EQ(OverlayAlpha(), 0);
  EXPECT_FALSE(game.IsShown("Small2000"));
}

TEST_F(ScreenChange, AFadeInStartsOnlyOnceTheTextIsWrapped) {
  free.effect = StateBase::EFFECT_NONE;
  // The hold is set from inside the entry, before the fade in can start. Set after the entry, it
  // could come too late.
  held.on_enter = [&] { held.HoldFadeIn(true); };
  Ui().ChangeState(Held::ID);
  game.Wait(0.5);
  // Though the old screen leaves without an effect, the cover is fully opaque while the new one
  // holds its fade in. StateFlag() is 1 for as long as the hold lasts.
  EXPECT_EQ(OverlayAlpha(), 1);
  EXPECT_EQ(held.StateFlag(), 1);

  held.HoldFadeIn(false);
  game.Wait(0.1);
  // The fade in starts from the release, not from the entry: 0.1 seconds later it is halfway,
  // however long the hold was.
  EXPECT_NEAR(OverlayAlpha(), 0.5, 0.1);
  EXPECT_EQ(held.StateFlag(), 0);
  game.WaitForState(Held::ID);
}

TEST_F(ScreenChange, AMainScreenCannotBeLeftWhileItFadesIn) {
  Ui().ChangeState(Held::ID);
  // Waits for the entry only, not for the end of the change, so that the next request falls into
  // the fade in.
  game.WaitUntil("the entry", [&] { return held.IsActive(); });
  Ui().ChangeState(Third::ID);
  game.Wait(1);
  // The request is dropped, not put off: a whole second later, with the fade long over, Held is
  // still current.
  EXPECT_EQ(game.State(), Held::ID);
}

TEST_F(ScreenChange, ASecondRequestChangesTheTargetWithoutLeavingTwice) {
  Ui().ChangeState(Held::ID);
  // After two frames the leave is under way but nothing has been entered, so the second request
  // can still replace the target.
  game.Frames(2);
  Ui().ChangeState(Third::ID);
  game.WaitForState(Third::ID);
  // There is one leave and no "enter2": the first target is passed over entirely.
  EXPECT_EQ(diary, "leave2000 left2000 enter3000 ");
}

// Held is a screen that its fade in holds back, yet a request made within its entry is accepted.
// It is then left in full, with "leave2 left2" before the third screen enters.
TEST_F(ScreenChange, AScreenMayAskForAChangeAsItEnters) {
  held.on_enter = [] { Ui().ChangeState(Third::ID); };
  Ui().ChangeState(Held::ID);
  game.WaitForState(Third::ID);
  EXPECT_EQ(diary, "leave2000 left2000 enter2 leave2 left2 enter3000 ");
}

TEST_F(ScreenChange, ARouteReachesOnlyTheCurrentScreen) {
  RouteTable routes;
  routes.AddFor<Free>({{"OnFree", [](Free& screen) { screen.Note("route"); }}});
  // NAMES_STATE adds ": current 2000" to the refusal, and logs_as replaces the route's name in it.
  // So OnHeld is refused under its own name with the state, and OnAliased as OnOther.
  routes.AddFor<Held>({{"OnHeld", &Held::FadeOut, NAMES_STATE}, {"OnAliased", &Held::FadeOut, {.logs_as = "OnOther"}}});
  // A call reaches this local table and the game's own one alike. Free is current, so only OnFree
  // runs its handler; the other two are refused before FadeOut is called.
  for (const char* name : {"OnFree", "OnHeld", "OnAliased"}) engine::CallRoute({name});

  EXPECT_EQ(diary, "route2000 ");
  EXPECT_EQ(game.log.Take("OnHeld State Error: current 2000"), 1);
  EXPECT_EQ(game.log.Take("OnOther State Error"), 1);
  // The game's own table does not know these.
  EXPECT_EQ(game.log.Take("There is no route"), 3);
}

TEST_F(ScreenChange, TheGamesRoutesRefuseUnderTheNamesThatTheLogKnowsThemBy) {
  // On the left the route as the scenes call it, on the right the end of the line that refuses it.
  // The two names may differ, as OnPlayHints is refused as OnPlayRules, so renaming a route must
  // not carry its log name along.
  const std::pair<const char*, const char*> refusals[] = {
      {"OnOpeningClick", "OnOpeningClick State Error: current 2000"},
      {"OnStartClickStart", "OnStartClickStart State Error: current 2000"},
      {"OnMenuLevelReturnToTitle", "OnMenuLevelReturnToTitle State Error: current 2000"},
      {"OnMenuLevelAreaClick", "OnMenuLevelAreaClick State Error: current 2000"},
      {"OnPlayShowNextUnknown", "OnPlayShowNextUnknown State Error"},
      {"OnOptionsReadingSpeedFastest", "OnOptionsReadingSpeedFastest State Error"},
      {"OnPlayHints", "OnPlayRules State Error"},
      {"OnLetterGotoAllEndings", "OnLetterBack State Error"},
      {"OnAlbumPageDown", "OnAlbumShowPageDown State Error"},
      {"OnDocumentsReturnToPreviousState", "OnDocumentsReturnToPreviousScreen State Error"},
      {"OnProfileContentsSwitchAvatarSize", "OnProfilesSwitchAvatarSize State Error"},
      {"OnProfileContentsPrevious", "OnProfilesPrevious State Error"},
      {"OnProfileContentsNext", "OnProfilesNext State Error"},
      {"OnProfileContentsReturnToPreviousState", "OnProfilesReturnToPreviousState State Error"},
      {"OnProfilesItemClick", "OnProfilesItemClick State Error"},
      {"OnAreaBeginDrag", "OnAreaBeginDrag State Error: current 2000"},
      {"OnAreaDrag", "OnAreaDrag State Error: current 2000"},
      {"OnAreaEndDrag", "OnAreaEndDrag State Error: current 2000"},
      {"OnAreaScroll", "OnAreaScroll State Error: current 2000"},
  };
  for (const auto& [route, refusal] : refusals) {
    engine::CallRoute({route});
    // Exactly one line, ending just so: an entry without ": current 2000" also claims that the
    // state is not named. Taking the whole log leaves it empty for the next route.
    EXPECT_THAT(game.log.TakeAll(), testing::ElementsAre(testing::EndsWith(refusal))) << route;
  }
  EXPECT_EQ(game.State(), Free::ID);
  // A refused route must have no effect on the screen either, so the diary is still empty after
  // the whole list.
  EXPECT_EQ(diary, "");
}

// Under pad controls the pointer's own routes fall silent, but the buttons' routes still check their screen.
TEST(ScreenRoutes, UnderPadControlsOnlyThePointersRoutesFallSilent) {
  // The fixture's game runs without pad controls, so this test builds its own and adds the one
  // screen it needs.
  GameDriver game({.controls = Controls::Pad});
  std::string diary;
  SmallScreen<2000>::Add(diary);
  game.GoTo(2000);
  diary.clear();
  const std::pair<const char*, const char*> refusals[] = {
      {"OnPlaySubmit", "OnPlaySubmit State Error"},
      {"OnPlayHints", "OnPlayRules State Error"},
      {"OnPlayReturnToLevelMenu", "OnPlayReturnToLevelMenu State Error"},
      {"OnLetterPlay", "OnLetterPlay State Error: current 2000"},
      {"OnLetterReadNext", "OnLetterReadNext State Error"},
      {"OnLetterGotoAllEndings", "OnLetterBack State Error"},
      {"OnMenuLevelQuickFind", "OnMenuLevelQuickFind State Error: current 2000"},
      {"OnMenuLevelReturnToTitle", "OnMenuLevelReturnToTitle State Error: current 2000"},
      {"OnMenuLevelNoZoom", "OnMenuLevelNoZoom State Error: current 2000"},
  };
  for (const auto& [route, refusal] : refusals) {
    engine::CallRoute({route});
    EXPECT_THAT(game.log.TakeAll(), testing::ElementsAre(testing::EndsWith(refusal))) << route;
  }
  // Silent means that not even a refusal is logged. OnMenuLevelAreaClick, OnAreaDrag and
  // OnProfileContentsNext are in this list, though the test above expects a refusal from each of
  // them without a pad.
  for (const char* route :
       {"OnMenuLevelAreaPointerClick", "OnMenuLevelAreaScroll", "OnMenuLevelAreaClick", "OnAreaBeginDrag", "OnAreaDrag",
        "OnAreaEndDrag", "OnAreaScroll", "OnMusicsScrollUp", "OnAlbumClickOnImage", "OnProfileContentsNext"}) {
    engine::CallRoute({route});
    EXPECT_THAT(game.log.TakeAll(), testing::IsEmpty()) << route;
  }
  EXPECT_EQ(diary, "");
}

TEST_F(ScreenChange, TheBoardOpensOnTheLetterAndLeavesWithoutIt) {
  using Board = SmallScreen<UIManager::STATE_PLAY>;
  using Letter = SmallScreen<UIManager::STATE_LETTER>;
  // The board and the letter are replaced by small screens under the same ids, so the manager's
  // special handling of these two runs without a real level.
  Board& board = Board::Add(diary);
  Letter& letter = Letter::Add(diary);
  letter.SetLevelID("0006");
  // StartLevel() passes on the level that the letter holds. It needs the letter's level set
  // before, but not the letter as the current screen: Free is current here.
  Ui().StartLevel();
  game.WaitForState(Board::ID);
  EXPECT_EQ(board.GetLevelID(), "0006");
  // Brings the letter's canvas back under the board and fills both picture layers, so that there
  // is something for the change below to clear.
  letter.CanvasActive(true);
  Ui().EnableRenderTexture1(Ui().ImgCg1());
  Ui().EnableRenderTexture2(Ui().ImgCg2());
  ASSERT_TRUE(game.IsShown("CanvasCG1/CG"));

  Ui().ChangeState(Third::ID);
  // No frame passes between the request and these checks: the letter, which is Small4, and both
  // layers must go at once, not when the fade ends. The first layer's texture must be let go too,
  // not just hidden.
  EXPECT_FALSE(game.IsShown("Small4"));
  EXPECT_FALSE(game.IsShown("CanvasCG1/CG"));
  EXPECT_FALSE(game.IsShown("CanvasCG2/CG"));
  EXPECT_EQ(Ui().ImgCg1().GetTexture(), nullptr);
  game.WaitForState(Third::ID);
}

// A load that spans frames: "begin" and "end" are written two frames apart, which leaves room for
// a request between them. The string comes as a pointer because the routine runs on after the call
// that made it, so the string has to outlive it.
engine::Routine SlowLoad(std::string* loads, int to) {
  *loads += fmt::format("begin{} ", to);
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  *loads += fmt::format("end{} ", to);
}

// What is being loaded is loaded to its end, the map's blocks for one, and then what the new target needs.
TEST_F(ScreenChange, ARequestDuringLoadingLetsTheLoadsUnderWayFinish) {
  using Help = SmallScreen<UIManager::STATE_HELP>;
  using Profiles = SmallScreen<UIManager::STATE_PROFILES>;
  Help::Add(diary);
  Profiles::Add(diary);
  std::string loads;
  // Takes the place of the manager's own loads. Of the two states passed in, the one left and the
  // one entered, only the second is noted.
  Ui().SetLoader([&loads](int, int to) { return SlowLoad(&loads, to); });
  Ui().ChangeState(Help::ID);
  // As soon as "begin1800" is written the load is under way but not finished, which is the moment
  // the second request has to hit.
  game.WaitUntil("the help's loads", [&] { return !loads.empty(); });
  Ui().ChangeState(Profiles::ID);
  game.WaitForState(Profiles::ID);
  // The first load is neither cut short nor run together with the second: "end1800" comes before
  // "begin1600". The help itself is not entered, as the diary shows.
  EXPECT_EQ(loads, "begin1800 end1800 begin1600 end1600 ");
  EXPECT_EQ(diary, "leave2000 left2000 enter1600 ");
}

// A change to a screen that does not exist is refused before the board has let go of anything.
TEST_F(ScreenChange, TheBoardKeepsItsLayersWhenAChangeIsRefused) {
  using Board = SmallScreen<UIManager::STATE_PLAY>;
  Board::Add(diary);
  game.GoTo(Board::ID);
  Ui().EnableRenderTexture1(Ui().ImgCg1());
  // No screen has this id. The refusal must come before the layers are hidden, since the board
  // stays current and would otherwise be left without its picture.
  Ui().ChangeState(4242);
  EXPECT_EQ(game.log.Take("ChangeState: there is no screen 4242"), 1);
  EXPECT_TRUE(game.IsShown("CanvasCG1/CG"));
  EXPECT_EQ(game.State(), Board::ID);
}

// The letter stays shown under its board, but nothing of it shows among the slips: its writer's figure, for one.
TEST(LetterUnderTheBoard, ShowsNothingBetweenTheDesksAndTheSlips) {
  // This test compares drawn pixels, so it needs the renderer, and its coordinates hold only for
  // this size of window.
  GameDriver game({.fixture = "", .size = {960, 540}});
  game.App().StartRenderer();
  ReadEveryTutorial();
  LetterReader reader(game);
  // Opens the letter with its first writer, then reads both sides to the end before going on to
  // the board.
  reader.Open("0006", Data().GetPersonNameCode("0006", 0));
  reader.ReadToTheEnd();
  game.Click("CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/LinkRed");
  // The side can be 1 while the change is still running, so both conditions are needed before
  // reading on.
  game.WaitUntil("the other side", [&] { return reader.Letter().Side() == 1 && !Ui().IsChangingState(); });
  reader.ReadToTheEnd();
  game.Click("CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/Play");
  game.WaitForState(UIManager::STATE_PLAY, 10);
  game.WaitUntil("the blocks", [] { return !Ui().GetState<StatePlay>().IsEntering(); });
  game.Wait(1);
  // Across the right-hand desk, below its slips: where the letter's figure stood, only the desk.
  const engine::Picture shown = game.Capture();
  const engine::Pixel desk = shown.At(450, 390);
  // Takes 69 points, from x = 450 to 790 in steps of 5, and compares each with the first. Any
  // figure showing through in another colour breaks the even row.
  for (int x = 450; x < 795; x += 5) EXPECT_EQ(shown.At(x, 390), desk) << x;
}

TEST_F(ScreenChange, TheOpeningPagesAreLoadedBehindTheSpinner) {
  using Opening = SmallScreen<UIManager::STATE_OPENING>;
  Opening::Add(diary);
  // Whichever of the two the build shows.
  const auto spinning = [&] {
    return game.Find<engine::Skeleton>("CanvasOverlay/Background/anchor/sp_loading").IsEnabled() ||
           game.Find<engine::Skeleton>("CanvasOverlay/Background/anchor/sp_loading_cn").IsEnabled();
  };
  Ui().ChangeState(Opening::ID);
  game.WaitUntil("the spinner", spinning);
  // The spinner turns between the two screens: the old one has left and the new one has not yet
  // entered.
  EXPECT_EQ(diary, "leave2000 left2000 ");

  game.WaitForState(Opening::ID);
  // The spinner may still be there as the pages enter, so it gets a second to go.
  game.Wait(1);
  EXPECT_FALSE(spinning());
}

TEST_F(ScreenChange, ALetterOpenedFromTheMapLoadsABackgroundForEachSide) {
  using Letter = SmallScreen<UIManager::STATE_LETTER>;
  ReadTheMapsTutorials();
  // The level must be set before the change, since the letter's papers are chosen while loading,
  // ahead of the entry.
  Letter::Add(diary).SetLevelID("0006");
  game.GoTo(UIManager::STATE_MENULEVEL);
  // Takes the lines about this bundle out of the log, whether or not there are any, so that the
  // last check sees only what the trip to the letter and back has written.
  game.log.Take("ui-sidemenu.bundle");

  // Both sides' papers load on the way, without a word in the log.
  game.GoTo(Letter::ID);
  EXPECT_TRUE(Bundles().IsBundleLoaded("ui-letter.bundle"));
  game.GoTo(UIManager::STATE_MENULEVEL);
  // Covers both changes, there and back: a picture that failed to load on either would have left a
  // line.
  EXPECT_EQ(game.log.TakeAll().size(), 0u);
}

// Whether a load asked for now finds the picture loaded already.
bool IsLoaded(std::string_view bundle, std::string_view picture) {
  return Bundles().LoadAssetAsync<engine::Texture>(bundle, picture).IsDone();
}

TEST(ScreenLoads, TheHelpPagesLoadedAheadAreThoseOfAPhoneOrAPad) {
  struct Case {
    Controls controls;
    bool swapped;
    const char* first;
  };
  for (const Case& setup : {Case{Controls::Mouse, false, "help1_mobile"}, Case{Controls::Pad, false, "help1_ps4o"},
                            Case{Controls::Pad, true, "help1_ps4x"}}) {
    SCOPED_TRACE(setup.first);
    GameDriver game({.controls = setup.controls});
    std::string diary;
    using Help = SmallScreen<UIManager::STATE_HELP>;
    Help::Add(diary);
    // The setting belongs to the one shared configuration, so it is written for each case, or the
    // last case's value would carry over. It must be in place before the change, because the first
    // page is chosen while loading.
    GameConfig::Instance().OKCANCEL_REVERT = setup.swapped;
    Ui().ChangeState(Help::ID);
    game.WaitForState(Help::ID);
    for (const char* page : {setup.first, "help2", "help3"}) EXPECT_TRUE(IsLoaded("ui-help.bundle", page)) << page;
    // The first page has a picture for each kind of controls; the plain "help1" is not among those
    // loaded ahead.
    EXPECT_FALSE(IsLoaded("ui-help.bundle", "help1"));
  }
}

// Ahead of the profiles, the portraits of the characters not yet named: Orla's without her picture, the heron's with
// its, and no one's second portrait.
TEST(ScreenLoads, TheProfilesLoadTheUnnamedCharactersPortraitsAhead) {
  GameDriver game({.fixture = ""});
  std::string diary;
  using Profiles = SmallScreen<UIManager::STATE_PROFILES>;
  Profiles::Add(diary);
  Save().StartNewGame();
  const std::string named = Data().GetPersonNameCode("0006", 0);
  // Unlocking the letter and reading its first side is what makes its writer's name known. The two
  // assertions below check that start, without which the expected lists would be wrong.
  Save().SetLock("0006", false);
  Save().SetLetterRead("0006", 0);
  ASSERT_TRUE(Save().CheckPersonNameAvailable(named, false));
  ASSERT_TRUE(Save().CheckProfilesImageAvailable("st"));
  Ui().ChangeState(Profiles::ID);
  game.WaitForState(Profiles::ID);

  constexpr std::string_view BUNDLE = "ui-profiles-list.bundle";
  // Which numbers are loaded depends on the character: "st" has its 0 and not its 1, while "ci"
  // has 1 and 2 and not 0. The writer just named has neither.
  for (const char* picture : {"profiles_list_alicia_0", "profiles_list_zjm_0", "profiles_list_st_0",
                              "profiles_list_ci_1", "profiles_list_ci_2"}) {
    EXPECT_TRUE(IsLoaded(BUNDLE, picture)) << picture;
  }
  // The literals are wrapped in std::string because the elements of a braced list must share one
  // type, and the joined names are strings already.
  for (const std::string& picture : {"profiles_list_" + named + "_0", "profiles_list_" + named + "_1",
                                     std::string("profiles_list_st_1"), std::string("profiles_list_ci_0")}) {
    EXPECT_FALSE(IsLoaded(BUNDLE, picture)) << picture;
  }
}

TEST(ScreenLoads, TheTitleUnloadsThePicturesThatNothingShows) {
  GameDriver game;
  Save().StartNewGame();
  ReadTheMapsTutorials();
  game.GoTo(UIManager::STATE_MENULEVEL);
  const std::string paper = Data().GetPersonLetterBackground(Data().GetPersonNameCode("0006", 0));
  // The returned picture is not kept, so the bundles alone have it and nothing on a screen shows
  // it: just what the title is to unload.
  ASSERT_NE(Bundles().LoadAsset<engine::Texture>("ui-letter.bundle", paper), nullptr);

  game.GoTo(UIManager::STATE_START);
  EXPECT_FALSE(IsLoaded("ui-letter.bundle", paper));
  // Going back to the map shows that the unloading has not kept it from being entered again.
  game.GoTo(UIManager::STATE_MENULEVEL);
  EXPECT_TRUE(game.IsShown("CanvasMenuLevel2"));
}

// Each of these screens, left as a player leaves it, lets go of what nothing holds any more, even what another screen
// loaded; the screen it leads to still shows.
TEST(ScreenLoads, LeavingTheseScreensUnloadsWhatNothingHolds) {
  GameDriver game({.controls = Controls::Pad});
  const auto cancel = [&] { game.Cancel(); };
  // Makes a step that enters a screen by way of the map. The returned function runs after this
  // call is over, so it copies the screen's number; the game, which outlives it, is held by
  // reference.
  const auto from_the_map = [&](int screen) {
    return [&game, screen] {
      game.GoTo(UIManager::STATE_MENULEVEL);
      game.GoTo(screen);
    };
  };
  // How to get to a screen, how to leave it, and where that must lead. The last member names a
  // canvas of the next screen whose pictures must have survived the unloading.
  struct Case {
    const char* screen;
    std::function<void()> reach, leave;
    int next;
    const char* next_shows;
  };
  const Case CASES[] = {
      {"difficulty", [&] { game.GoTo(UIManager::STATE_DIFFICULTY); }, [&] { game.Confirm(); }, UIManager::STATE_STORY,
       "CanvasDialog"},
      {"options", from_the_map(UIManager::STATE_OPTIONS), cancel, UIManager::STATE_MENULEVEL, "CanvasMenuLevel2"},
      {"help", from_the_map(UIManager::STATE_HELP), cancel, UIManager::STATE_MENULEVEL, "CanvasMenuLevel2"},
      {"profiles", from_the_map(UIManager::STATE_PROFILES), cancel, UIManager::STATE_MENULEVEL, "CanvasMenuLevel2"},
      {"profile contents",
       [&] {
         from_the_map(UIManager::STATE_PROFILES)();
         game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
       },
       cancel, UIManager::STATE_PROFILES, "CanvasProfiles"},
      {"achievements", from_the_map(UIManager::STATE_ACHIEVEMENTS), cancel, UIManager::STATE_EXTRAS, "CanvasExtras"},
      {"album",
       [&] {
         game.GoTo(UIManager::STATE_EXTRAS);
         game.GoTo(UIManager::STATE_ALBUM);
       },
       cancel, UIManager::STATE_EXTRAS, "CanvasExtras"},
      {"save list",
       [&] {
         game.GoTo(UIManager::STATE_MENULEVEL);
         // The list lies over the map without changing the state, so the wait for the next state
         // ends at once. That is why this case checks for itself that the list has closed.
         SaveLoadList().OpenSaveList(SaveThumbnailMode::Screenshot);
         WaitForSlots(game);
       },
       [&] {
         game.Cancel();
         game.Frames(2);
         EXPECT_FALSE(SaveLoadList().IsOpened());
       },
       UIManager::STATE_MENULEVEL, "CanvasMenuLevel2"},
      {"opening", [&] { game.GoTo(UIManager::STATE_OPENING); },
       [&] {
         // Confirms page after page for as long as the opening is current, so the case does not
         // depend on the number of pages.
         while (game.State() == UIManager::STATE_OPENING) {
           game.Confirm();
           game.Wait(1);
         }
       },
       UIManager::STATE_LOGO, "CanvasLogo"},
      {"map", [&] { game.GoTo(UIManager::STATE_MENULEVEL); },
       [&] {
         // The side menu is used only once the map is built, which comes later than its state.
         game.WaitUntil("the map", [] { return Ui().GetState<StateMenuLevel2>().IsBuilt(); });
         FromTheSideMenu(game, "Options");
       },
       UIManager::STATE_OPTIONS, "CanvasOptions"},
      {"board",
       [&] {
         ReadEveryTutorial();
         game.GoTo(UIManager::STATE_MENULEVEL);
         // The letter and the board each hold a level of their own. Going to the board directly
         // skips StartLevel(), so both are set by hand.
         Ui().GetState<StateLetter2>().SetLevelID("0006", Data().GetPersonNameCode("0006", 0));
         Ui().GetState<StatePlay>().SetLevelID("0006");
         game.GoTo(UIManager::STATE_PLAY);
         game.WaitUntil("the blocks", [] { return !Ui().GetState<StatePlay>().IsEntering(); });
       },
       cancel, UIManager::STATE_MENULEVEL, "CanvasMenuLevel2"},
      // A language written in other letters swaps the font bundle as the options are left.
      {"a new language", from_the_map(UIManager::STATE_OPTIONS),
       [&] {
         auto& options = Ui().GetState<StateOptions>();
         const auto script = [&] { return options.EditedOptions().Language.language_tag_->script_; };
         // Kept to compare with: moving to the next language is not enough, as it may be written
         // in the same script.
         const auto before = script();
         while (options.SelectedRow() != "LANGUAGES") game.Press(engine::PadButton::DpadDown);
         // Stops at the first language in another script, or after ten presses, so that a list
         // with just one script fails the assertion below and does not loop on.
         for (int tries = 0; script() == before && tries < 10; ++tries) game.Press(engine::PadButton::DpadRight);
         ASSERT_NE(script(), before);
         // Leaves the options by another button than the plain "options" case, which cancels.
         game.Press(engine::PadButton::FaceUp);
       },
       UIManager::STATE_MENULEVEL, "CanvasMenuLevel2"},
  };
  const std::string paper = Data().GetPersonLetterBackground(Data().GetPersonNameCode("0006", 0));
  // All cases run one after another in the same game, so each starts a new one and marks the
  // tutorials read again.
  for (const Case& leaving : CASES) {
    SCOPED_TRACE(leaving.screen);
    Save().StartNewGame();
    ReadTheMapsTutorials();
    leaving.reach();
    // Loaded only once the screen has been reached, as the changes on the way there might have
    // unloaded it. The pointer is dropped, so nothing holds the paper.
    ASSERT_NE(Bundles().LoadAsset<engine::Texture>("ui-letter.bundle", paper), nullptr);
    // Without this, a paper that was not loaded to begin with would pass for one that was
    // unloaded.
    ASSERT_TRUE(IsLoaded("ui-letter.bundle", paper));

    leaving.leave();
    game.WaitForState(leaving.next);
    EXPECT_FALSE(IsLoaded("ui-letter.bundle", paper));
    game.Frames(2);
    ASSERT_TRUE(game.IsShown(leaving.next_shows));
    const auto graphics = game.Find(leaving.next_shows).GetAllInChildren<engine::Graphic>();
    // Guards against unloading too much. One graphic that is active and still has its texture is
    // enough, since some may rightly have none.
    EXPECT_TRUE(std::ranges::any_of(graphics, [](const engine::Graphic* graphic) {
      return graphic->GetNode().IsActiveInScene() && graphic->GetTexture();
    })) << "the next screen draws its pictures";
  }
}

TEST(CgCamera, ItsTextureCoversTheScreenAtSixteenToNine) {
  // The texture grows along one side until it is sixteen to nine, and does not shrink along the
  // other. A wide screen keeps its width: 2340 * 9 / 16 = 1316.25, so 1316 in place of 1080. A
  // squarer one keeps its height: 768 * 16 / 9 = 1365.33, so 1365 in place of 1024.
  EXPECT_EQ(CgCamera::TextureSizeFor({2340, 1080}), (engine::PictureSize{2340, 1316}));
  EXPECT_EQ(CgCamera::TextureSizeFor({1024, 768}), (engine::PictureSize{1365, 768}));
}

}  // namespace
