/*
 * Runs the title screen inside a whole game and checks its menu, share row, questions, look and
 * moving quote for pad, mouse, touch and console. The Title fixture notes the addresses the game
 * wants to open instead of opening them. Much of the screen is settled on entry, so tests set the
 * saved games, settings or language first, then go to the logos and back to make the title enter
 * anew. Messages take over the input, so each one is answered or dismissed before the test goes
 * on.
 */
#include <gmock/gmock.h>

#include <set>

#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "driver/GameDriver.h"
#include "engine/core/Random.h"
#include "engine/platform/Os.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "front/StateStart.h"
#include "front/TitleMarquee.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

namespace {

using engine::PadButton;
using Entry = StateStart::Entry;

// Settings of the build, with the pages that the share row opens.
void WithAddresses(GameConfig& config) {
  // Facebook and Weibo get what they need, while the shop and Twitter get no address; the share
  // row tests count on exactly these gaps.
  config.SETTINGS["FACEBOOK_PAGE"] = "https://social.example/orvworks";
  config.SETTINGS["WEIBO_HOST"] = "https://microblog.example";
  config.SETTINGS["WEIBO_ACCOUNT_ID"] = "1234567890";
  config.SETTINGS["WEIBO_APP_KEY"] = "123456789";
  // The ampersand and spaces here, and the space in the page address below, give the escaping test
  // something to escape.
  config.SETTINGS["SHARE_TITLE"] = "信 & 潮";
  config.SETTINGS["TRAILER_PAGE_0"] = "https://video.example/watch?v=a b";
  config.SETTINGS["SHARE_COVER_PICTURE"] = "https://pictures.example/cover.png";
}

// A space is at least a sixth of the type's size wide.
float QuoteGapAtLeast(const engine::Text& text) { return TitleMarquee::GAP * text.FontSize() / 6; }

class Title : public testing::Test {
 protected:
  explicit Title(Controls controls = Controls::Pad) : game({.controls = controls, .configure = WithAddresses}) {
    // emplace_back returns the string just stored, so the opener reports success for every address
    // but an empty one.
    engine::Os::SetOpener([this](const std::string& address) { return !opened.emplace_back(address).empty(); });
  }
  // The opener holds a pointer to this fixture, so it is replaced by an empty one before the
  // fixture and its list are gone.
  ~Title() override { engine::Os::SetOpener({}); }

  // Slot 1 is an ordinary slot, whereas slot 0 is the auto-save. The flag is set by hand, and the
  // detour by the logos makes the title build its menu again even when it is already on screen.
  void EnterWithSavedGame() {
    DataSaver::SaveGameData(1);
    DataSaver::HasExistingData = true;
    game.GoTo(UIManager::STATE_LOGO);
    game.GoTo(UIManager::STATE_START);
  }
  StateStart& title() { return Ui().GetState<StateStart>(); }

  GameDriver game;
  std::vector<std::string> opened;
};

TEST_F(Title, ThePadMenuListsWhatThereIsToDoAndWrapsAround) {
  game.GoTo(UIManager::STATE_START);
  EXPECT_THAT(title().MenuEntries(), testing::ElementsAre(Entry::Start, Entry::Options, Entry::Exit));
  // With three entries, up from index 0 wraps to 2, and down from 2 wraps back to 0.
  EXPECT_EQ(title().SelectedEntry(), 0);
  game.Press(PadButton::DpadUp);
  EXPECT_EQ(title().SelectedEntry(), 2);
  game.Press(PadButton::DpadDown);
  EXPECT_EQ(title().SelectedEntry(), 0);

  EnterWithSavedGame();
  EXPECT_THAT(title().MenuEntries(),
              testing::ElementsAre(Entry::Start, Entry::Load, Entry::Extras, Entry::Options, Entry::Exit));
  // With a saved game the cursor starts on Load, not on Start. Other tests rely on this when they
  // press up once to reach Start.
  EXPECT_EQ(title().SelectedEntry(), 1);
}

TEST_F(Title, LeftAndRightWalkTheShareRowAndConfirmRunsTheButton) {
  game.GoTo(UIManager::STATE_START);
  game.Press(PadButton::DpadLeft);  // The microblog: the build sets no shop or second page.
  EXPECT_EQ(title().RowPosition(), StateStart::WEIBO);
  // While the cursor is in the share row no menu entry is selected, and the index is -1.
  EXPECT_EQ(title().SelectedEntry(), -1);
  game.Press(PadButton::DpadDown);  // Up and down keep off the share row.
  EXPECT_EQ(title().RowPosition(), StateStart::WEIBO);
  game.Press(PadButton::DpadRight);
  EXPECT_EQ(title().RowPosition(), StateStart::MAIN_MENU);
  EXPECT_EQ(title().SelectedEntry(), 0);

  // The second argument is the number of presses, for which the position's own number serves.
  // Going right from the menu, Facebook comes first and WeChat next.
  game.Press(PadButton::DpadRight, StateStart::WECHAT);
  game.Confirm();
  EXPECT_TRUE(title().IsQrCodeShown());
  // Confirm works as a switch: the second one closes the code, and the third opens it again so
  // that Cancel can be seen to close it too.
  game.Confirm();
  EXPECT_FALSE(title().IsQrCodeShown());
  game.Confirm();
  game.Cancel();
  EXPECT_FALSE(title().IsQrCodeShown());

  game.Press(PadButton::DpadLeft);
  game.Confirm();
  // WeChat shows its code and opens no page, so the list holds Facebook's address alone.
  EXPECT_THAT(opened, testing::ElementsAre("https://social.example/orvworks"));
}

// A button whose page the build does not name is not offered; those offered keep to the right end of the row.
TEST_F(Title, AShareButtonWithoutAnAddressIsNotOffered) {
  game.GoTo(UIManager::STATE_START);
  EXPECT_FALSE(game.IsShown("CanvasStart/Shopping"));
  EXPECT_FALSE(game.IsShown("CanvasStart/Twitter"));
  for (const char* shown : {"CanvasStart/Facebook", "CanvasStart/WeChat", "CanvasStart/Weibo"}) {
    EXPECT_TRUE(game.IsShown(shown)) << shown;
  }
  EXPECT_FLOAT_EQ(game.Find("CanvasStart/Weibo").AnchoredPosition().x, -170);
  // The code is placed with its button, so it has to follow when missing buttons shift the row.
  EXPECT_FLOAT_EQ(game.Find("CanvasStart/WeChat").AnchoredPosition().x,
                  game.Find("CanvasStart/WeChatQrCode").AnchoredPosition().x);

  // Left from the menu enters the row at its far end. Three presses visit the three buttons
  // offered and a fourth returns to the menu, with no stop at the two that are missing. Cancel
  // closes the code that WeChat's Confirm opens.
  for (const int position : {StateStart::WEIBO, StateStart::WECHAT, StateStart::FACEBOOK}) {
    game.Press(PadButton::DpadLeft);
    EXPECT_EQ(title().RowPosition(), position);
    game.Confirm();
    game.Cancel();
  }
  game.Press(PadButton::DpadLeft);
  EXPECT_EQ(title().RowPosition(), StateStart::MAIN_MENU);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(game.log.Take("The title has no address"), 0);
}

TEST_F(Title, TheMicroblogLinkEscapesEveryValue) {
  // Each value is escaped as UTF-8 bytes, so 信 becomes %E4%BF%A1, a space %20 and the ampersand
  // %26, which would otherwise end the title early. The page address is a value as well, so even
  // its colon, slashes and question mark are escaped.
  EXPECT_EQ(StateStart::WeiboShareAddress(),
            "https://microblog.example/share/share.php?type=button&searchPic=false&style=simple"
            "&ralateUid=1234567890&appkey=123456789&title=%E4%BF%A1%20%26%20%E6%BD%AE"
            "&url=https%3A%2F%2Fvideo.example%2Fwatch%3Fv%3Da%20b");
}

TEST_F(Title, SharePicturesAreTheCoverAndTwoDrawsFromDifferentPlaces) {
  const std::string cover = "https://pictures.example/cover.png";
  // The cover comes first, followed by at most two draws from the unlocked pictures: none, one and
  // then two as the album fills. Both album images used here lead to share_office, hence the
  // repeated name.
  EXPECT_THAT(StateStart::GetSharePic(), testing::ElementsAre(cover));
  Save().UnlockAlbumImage("ev_office");
  EXPECT_THAT(StateStart::GetSharePic(), testing::ElementsAre(cover, "share_office"));
  // Two unlocked pictures that are the same picture still make a post.
  Save().UnlockAlbumImage("ev_loft");
  // The draws are random, so one run would prove little; each of eight seeds has to give the full
  // three pictures.
  for (std::uint32_t seed = 0; seed < 8; ++seed) {
    engine::Random::Seed(seed);
    EXPECT_THAT(StateStart::GetSharePic(), testing::ElementsAre(cover, "share_office", "share_office"));
  }
}

TEST_F(Title, TheFourthCanvasClickWithAPadOffersTheMouse) {
  game.GoTo(UIManager::STATE_START);
  // Three clicks, a pad move and three more make six clicks without a question. The seventh is the
  // fourth since the move, and that one asks.
  for (int click = 0; click < 3; ++click) game.Click("CanvasStart/Backdrop");
  game.Press(PadButton::DpadDown);  // A pad move starts the count again.
  for (int click = 0; click < 3; ++click) game.Click("CanvasStart/Backdrop");
  EXPECT_FALSE(Messages().IsShowingMessage());
  game.Click("CanvasStart/Backdrop");
  game.AnswerQuestion(true);
  game.WaitForState(UIManager::STATE_OPENING);
  // KEYBOARD is also the mode for the mouse. Accepting changes the setting and sends the game back
  // to the opening.
  EXPECT_EQ(Save().GetCurrentOperateMode(), EOperateMode::KEYBOARD);
}

TEST_F(Title, ANewGameOverASavedOneAsksFirst) {
  EnterWithSavedGame();
  game.Press(PadButton::DpadUp);
  game.Confirm();
  game.AnswerQuestion(false);
  EXPECT_EQ(game.State(), UIManager::STATE_START);
  // Refusing leaves the cursor on Start, so Confirm alone asks again.
  game.Confirm();
  game.AnswerQuestion(true);
  game.WaitForState(UIManager::STATE_DIFFICULTY);
}

// A new game is auto-saved over the game in progress, so a game kept only there is lost: the question says so, and
// names that save as the load list does, in every language. Where no slot holds a game, it says that this one is
// kept nowhere else.
TEST_F(Title, ANewGameOverAGameKeptOnlyInTheAutoSaveSaysItWillBeLost) {
  DataSaver::SaveGameData(0);
  DataSaver::HasExistingData = true;
  // The order of the rounds matters: the first needs slot 0 to be the only save, and slot 7, once
  // written, stays for the rest of the test.
  for (const bool in_a_slot : {false, true}) {
    if (in_a_slot) DataSaver::SaveGameData(7);
    for (const char* language :
         {"eng-Latn-US", "fra-Fren-FR", "esp-Span-ES", "rus-Russ-RU", "jpn-Jpan-JP", "cmn-Hans-CN", "cmn-Hant-CN"}) {
      SCOPED_TRACE(std::string(language) + (in_a_slot ? " with a game in a slot" : " with the auto-save alone"));
      Save().SetCurrentLanguage(LanguageTagEx(LanguageTag::Parse(language)));
      // The title is entered anew for each language, which also puts the cursor back on Load, one
      // step below Start.
      game.GoTo(UIManager::STATE_LOGO);
      game.GoTo(UIManager::STATE_START);
      game.Press(PadButton::DpadUp);
      game.Confirm();
      game.WaitForMessage();
      const std::string question = Messages().CurrentMessage()->content_;
      EXPECT_EQ(question, *LocalizeWithPlatformSupport("UI", "start",
                                                       in_a_slot ? "START_WARNING" : "START_WARNING_AUTOSAVE_ONLY"));
      // The question must contain the load list's own name for the auto-save, so a translator who
      // changes one text has to change the other.
      EXPECT_THAT(question,
                  testing::HasSubstr(*LocalizeWithPlatformSupport("UI", "common", "SAVELOADLIST_AUTOSLOT_NAME")));
      game.AnswerQuestion(false);
    }
  }
}

TEST_F(Title, LoadOffersTheAutoSaveFirstLoadsItOrSaysSoWhenItCannotBeRead) {
  // Four bytes that do not form a save: the slot is filled, so the title offers it, but loading it
  // fails.
  const uint8_t broken[] = {1, 2, 3, 4};
  DataSaver::SaveGameData(0, broken);
  EnterWithSavedGame();  // The cursor is on Load.
  // Gives an empty text when no message is up, so that a comparison fails instead of reading
  // through a null pointer.
  const auto shown = [] { return Messages().CurrentMessage() ? Messages().CurrentMessage()->content_ : ""; };

  game.Confirm();
  game.WaitForMessage();
  EXPECT_EQ(shown(), *LocalizeWithPlatformSupport("UI", "common", "SAVELOADLIST_CONFIRM_AUTOLOAD"));
  // The text on screen must hold a real line break and no leftover [br] tag.
  EXPECT_THAT(game.Find<engine::Text>("CanvasMessage/BGMsgConfirm/Text").GetText(),
              testing::AllOf(testing::HasSubstr("\n"), testing::Not(testing::HasSubstr("[br]"))))
      << "the question breaks its line";
  // Refusing the auto-save leads to the list of all saves, not back to the menu.
  game.AnswerQuestion(false);
  EXPECT_TRUE(SaveLoadList().IsOpened());
  game.Cancel();
  game.Settle();

  game.Confirm();
  game.AnswerQuestion(true);
  game.WaitForMessage();
  EXPECT_EQ(shown(), *LocalizeWithPlatformSupport("UI", "common", "LOAD_SAVEDATA_FAILED"));
  game.log.TakeAll();
  game.DismissMessage();
  EXPECT_EQ(game.State(), UIManager::STATE_START);

  // The value 7 is saved and the live one then set back to 0, so the 7 found at the end can only
  // have come from the loaded file.
  LiveSave().SetRep(7);
  DataSaver::SaveGameData(0);
  LiveSave().SetRep(0);
  game.Confirm();
  game.AnswerQuestion(true);
  // Through the blank load screen, which puts the auto-saved game in place, to its map.
  game.WaitForState(UIManager::STATE_MENULEVEL);
  EXPECT_EQ(LiveSave().GetRep(), 7);
}

TEST_F(Title, BrokenSettingsAreReportedOnceOnTheFirstEntry) {
  DataSaver::BrokenSystemData = true;
  game.GoTo(UIManager::STATE_START);
  game.WaitForMessage();
  EXPECT_EQ(Messages().CurrentMessage()->content_, *LocalizeWithPlatformSupport("UI", "common", "BROKEN_SYSTEMDATA"));
  game.DismissMessage();
  // The report clears the flag, which is why the second entry below stays silent.
  EXPECT_FALSE(DataSaver::BrokenSystemData);
  game.GoTo(UIManager::STATE_LOGO);
  game.GoTo(UIManager::STATE_START);
  EXPECT_FALSE(Messages().IsShowingMessage());
}

TEST(TitleOnEntry, PadControlsWithoutAPadFallBackToTheMouseAndSaySo) {
  GameDriver game{{.controls = Controls::Mouse}};
  // The game runs with a mouse and no pad, while the setting asks for a pad. The title notices
  // this on entry, as the settings may have been saved when a pad was connected.
  Save().SetCurrentOperateMode(EOperateMode::JOYSTICK);
  game.GoTo(UIManager::STATE_LOGO);
  game.GoTo(UIManager::STATE_START);
  game.WaitForMessage();
  EXPECT_EQ(Messages().CurrentMessage()->content_,
            *LocalizeWithPlatformSupport("UI", "common", "NO_JOYSTICK_CONNECTED"));
  // The setting itself is changed, not just the controls on screen.
  EXPECT_EQ(Save().GetCurrentOperateMode(), EOperateMode::KEYBOARD);
  EXPECT_TRUE(game.IsShown("CanvasStart/GeneralPlatformControls"));
}

class TitleByMouse : public Title {
 protected:
  // TEST_F builds a fixture through its default constructor, so a test cannot pass the controls
  // itself and needs a class that does.
  TitleByMouse() : Title(Controls::Mouse) {}
};

TEST_F(TitleByMouse, ShowsLoadAndExtrasOnlyWithASavedGame) {
  game.GoTo(UIManager::STATE_START);
  EXPECT_TRUE(game.IsShown("CanvasStart/GeneralPlatformControls/Start"));
  EXPECT_FALSE(game.IsShown("CanvasStart/GeneralPlatformControls/Load"));
  EXPECT_FALSE(game.IsShown("CanvasStart/ConsolePlatformControls"));
  EXPECT_FALSE(game.IsShown("CanvasStart/Debug/TestFinal"));

  EnterWithSavedGame();
  const float start = game.Find("CanvasStart/GeneralPlatformControls/Start").WorldRect().Center().y;
  const float load = game.Find("CanvasStart/GeneralPlatformControls/Load").WorldRect().Center().y;
  const float extras = game.Find("CanvasStart/GeneralPlatformControls/Extras").WorldRect().Center().y;
  // World y grows upwards, so the greater value is the higher bookmark. Start, Load and Extras
  // follow each other downwards at equal distances, give or take half a unit.
  EXPECT_GT(start, load);
  EXPECT_NEAR(load - extras, start - load, 0.5);
  EXPECT_FALSE(game.IsShown("CanvasStart/GeneralPlatformControls/Exit"));

  game.Click("CanvasStart/WeChat");
  EXPECT_TRUE(title().IsQrCodeShown());
  // Using another share button closes the code and still opens its own page, hence one address.
  game.Click("CanvasStart/Facebook");
  EXPECT_FALSE(title().IsQrCodeShown());
  EXPECT_EQ(opened.size(), 1u);
}

TEST(TitleMarquee, TheCopiesOfTheQuoteFollowEachOtherWithTheirGap) {
  GameDriver game;
  game.GoTo(UIManager::STATE_START);
  auto& h1 = game.Find<engine::Text>("CanvasStart/Text/TextH1");
  auto& h2 = game.Find<engine::Text>("CanvasStart/Text/TextH2");
  // The length of the difference, so it does not matter which of the two texts is in front; they
  // change places as they run.
  const auto apart = [&] { return engine::Length(h2.GetNode().AnchoredPosition() - h1.GetNode().AnchoredPosition()); };
  // The spaces after the last copy in a text count, or the next text would start right on the quote's last word.
  const float gap = apart() - h1.PreferredWidth();
  // What is left of the distance after the first text's own width is the gap. At type size 36, for
  // instance, each space of the gap counts for at least 6.
  EXPECT_GT(gap, QuoteGapAtLeast(h1));

  // Long enough for each text to run off the left and join the other's end.
  const float length = apart();
  for (int turn = 0; turn < 3; ++turn) {
    game.Wait(30);
    EXPECT_NEAR(apart(), length, 1.0f) << turn;
    // At least one text must still be right of 0, so that while one runs off, the other is there
    // to follow.
    EXPECT_GT(std::max(h1.GetNode().AnchoredPosition().x, h2.GetNode().AnchoredPosition().x), 0) << turn;
  }
}

TEST(TitleLook, ThePictureKeepsItsShapeAndStaysOnScreen) {
  // The three sizes are narrower than the picture's 16:9 (1440/1080 is 1.33), equal to it (1.78)
  // and wider (2.37), so fitting by width and by height are both tried.
  for (const engine::Resolution size : {engine::Resolution{1440, 1080}, {1920, 1080}, {2560, 1080}}) {
    GameDriver game{{.size = size}};
    game.GoTo(UIManager::STATE_START);
    const engine::Rect picture = game.Find("CanvasStart/Front").WorldRect();
    const engine::Rect screen = game.Find("CanvasStart").WorldRect();
    EXPECT_NEAR(picture.Width() / picture.Height(), 16.0f / 9, 0.01f) << size.width;
    // One unit of slack on each edge allows for rounding.
    EXPECT_GE(picture.min.x, screen.min.x - 1) << size.width;
    EXPECT_GE(picture.min.y, screen.min.y - 1) << size.width;
    EXPECT_LE(picture.max.y, screen.max.y + 1) << size.width;
  }
}

TEST(TitleLook, FollowsTheChosenTitleMusicAndTheLanguage) {
  // Settings 0 and 2 differ in music but share a look, while 3 changes the picture and the
  // animation as well.
  const struct {
    int music;
    std::string playing;
    std::string front;
    std::string animation;
  } MUSIC[] = {
      {0, "LETTER", "title_front_red", "animation1"},
      {2, "STORY", "title_front_red", "animation1"},
      {3, "chains_piano", "title_front", "animation2"},
  };
  const struct {
    std::string language;
    std::string logo;
  } LOGOS[] = {
      {"jpn-Jpan-JP", "anchor/sp_logo_jp"}, {"cmn-Hant-CN", "anchor/sp_logo"}, {"rus-Russ-RU", "anchor/sp_logo_en"}};

  GameDriver game;
  for (const auto& [music, playing, front, animation] : MUSIC) {
    Save().SetTitleScreenBackgroundMusic(music);
    game.GoTo(UIManager::STATE_LOGO);
    game.GoTo(UIManager::STATE_START);
    EXPECT_EQ(Sound().CurMUName(), playing) << music;
    EXPECT_EQ(game.Find<engine::RawImage>("CanvasStart/Front").GetTexture()->Name(), front) << music;
    EXPECT_EQ(game.Find<engine::Skeleton>("CanvasStart/anchor/sp_logo_en").CurrentAnimation()->name, animation);
  }
  // The line under the name is the title's own text, so it is in every language, not only those of the logos.
  std::set<std::string> subtitles{game.Find<engine::Text>("CanvasStart/anchor/Subtitle").GetText()};
  for (const auto& [language, logo] : LOGOS) {
    Save().SetCurrentLanguage(LanguageTagEx(LanguageTag::Parse(language)));
    game.GoTo(UIManager::STATE_LOGO);
    game.GoTo(UIManager::STATE_START);
    // All three logos are checked, not just the expected one, so two showing at once fails too. As
    // `logo` is a std::string, == compares the text and not the pointers.
    for (const char* each : {"anchor/sp_logo", "anchor/sp_logo_jp", "anchor/sp_logo_en"}) {
      EXPECT_EQ(game.IsShown(std::string("CanvasStart/") + each), each == logo) << language << " " << each;
    }
    subtitles.insert(game.Find<engine::Text>("CanvasStart/anchor/Subtitle").GetText());
  }
  subtitles.erase("");
  // A set drops repeats and the empty text was erased, so the size is 4, one for the language at
  // the start and one for each of LOGOS, only if every language has a line and no two are alike.
  EXPECT_EQ(subtitles.size(), std::size(LOGOS) + 1);
}

TEST(TitleOnOtherDevices, AConsoleHasNoQuitAndNoShareRowAndAPhoneMovesItsBookmarks) {
  {
    // The block ends this game before the phone's is built, so there are never two at once.
    GameDriver game{
        {.controls = Controls::Pad, .configure = [](GameConfig& config) { config.CONSOLE_INPUT_TEST = true; }}};
    game.GoTo(UIManager::STATE_START);
    EXPECT_THAT(Ui().GetState<StateStart>().MenuEntries(), testing::ElementsAre(Entry::Start, Entry::Options));
    EXPECT_FALSE(game.IsShown("CanvasStart/Facebook"));
    game.Press(PadButton::DpadLeft);  // There is no share row to walk.
    EXPECT_EQ(Ui().GetState<StateStart>().RowPosition(), StateStart::MAIN_MENU);
  }
  GameDriver phone{{.controls = Controls::Touch}};
  phone.GoTo(UIManager::STATE_START);
  EXPECT_EQ(phone.Find("CanvasStart/GeneralPlatformControls/Start").AnchoredPosition().x,
            StateStart::MOBILE_START_BUTTON_OFFSET_X);
  // Nothing has been saved, so Start goes on to the difficulty without asking first.
  phone.Pick("CanvasStart/GeneralPlatformControls/Start");
  phone.WaitForState(UIManager::STATE_DIFFICULTY);
}

}  // namespace

namespace {

TEST_F(TitleByMouse, ClosingTheLoadListPutsTheLoadBookmarkBack) {
  EnterWithSavedGame();
  const auto ribbon = [this] {
    return game.Find("CanvasStart/GeneralPlatformControls/Load/Ribbon").AnchoredPosition();
  };
  const engine::Vec2 resting = ribbon();
  game.Click("CanvasStart/GeneralPlatformControls/Load");
  // The list already counts as opened while it is still opening, so both conditions are needed to
  // wait for the end of the movement.
  game.WaitUntil("the load list", [] { return SaveLoadList().IsOpened() && !SaveLoadList().IsOpening(); });
  EXPECT_NE(ribbon(), resting);
  SaveLoadList().CloseSaveLoadList();
  // No frame passes between closing and comparing, so the closing call itself must put the ribbon
  // back, not a later update.
  EXPECT_EQ(ribbon(), resting);
}

}  // namespace
