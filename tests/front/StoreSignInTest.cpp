/*
 * Plays the store build's sign-in from the opening to the logos, with LocalStore answering in
 * place of the platform. The fixture installs the store before a game exists, so a test first sets
 * the answers it wants, then reaches the sign-in screen with Start() and passes the privacy step
 * with Agree(). From there, clicks make the game ask the store, and the tests compare what the
 * store was asked, what the screen shows and what the log says.
 */
#include <gmock/gmock.h>

#include "dialog/DialogWatch.h"
#include "driver/GameDriver.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "front/LocalStore.h"
#include "front/StateDifficulty.h"
#include "front/StateSDKLogin.h"
#include "shell/UIManager.h"

namespace {

using Answer = LocalStore::LoginAnswer;

// Both values are odd enough not to turn up in a log line by chance, which the search through the
// log in the first test relies on.
constexpr char TOKEN[] = "secret-token-7f3a";
constexpr char USER[] = "user-5521";

// These settings are what brings up the sign-in screen: without them the opening leads straight to
// the logos.
void StoreBuild(GameConfig& config) {
  config.PUBLISHER = "kivkiv";
  config.SETTINGS["KIVKIV_CLIENT_ID"] = "abcdefghij12345678";
  config.SETTINGS["KIVKIV_CLIENT_TOKEN"] = "0123456789abcdefghij0123456789abcdefghij";
}

// The store build, on a store whose answers each test sets before it starts.
class StoreSignIn : public testing::Test {
 protected:
  // The raw pointer is taken before the move, which leaves `local` empty. The store has to be in
  // place before the game is built, because building the game already starts it.
  StoreSignIn() {
    auto local = std::make_unique<LocalStore>();
    store = local.get();
    store->user_id = USER;
    store->login_token = TOKEN;
    StorePlatform::Install(std::move(local));
  }
  // This runs before the members are destroyed, so a game still alive here quits after the store
  // has been replaced. A test that wants to see what quitting tells the store must reset `game`
  // itself.
  ~StoreSignIn() override { StorePlatform::Install(nullptr); }

  void Start(Controls controls = Controls::Mouse) {
    game.emplace(GameSetup{.controls = controls, .configure = StoreBuild});
    for (int page = 0; page < 3; ++page) {
      game->Click("CanvasOpening/BG");
      game->Wait(0.7);
    }
    game->WaitForState(UIManager::STATE_SDKLOGIN);
  }
  void Agree() {
    game->Click("CanvasSDKLogin/BG/Privacy/ButtonAgree");
    game->Frames(3);
  }
  StateSDKLogin& screen() { return Ui().GetState<StateSDKLogin>(); }
  std::string LoginStatus() { return screen().login_respond->GetText(); }
  std::string CheckStatus() { return screen().anti_respond->GetText(); }

  LocalStore* store = nullptr;
  std::optional<GameDriver> game;
  std::vector<std::string> everything_logged;
  // Declared after the vector it writes to, so it is created later and destroyed sooner. It takes
  // lines of every level and copies them, as a view need not outlive the call.
  engine::LogListener listener{
      [this](engine::LogLevel, std::string_view line) { everything_logged.emplace_back(line); }};
};

TEST_F(StoreSignIn, AgreementThenSignInThenTheCheckLeadToTheLogos) {
  Start(Controls::Pad);
  // One client id from the settings serves both the sign-in and the check for minors.
  EXPECT_EQ(store->config.client_id, "abcdefghij12345678");
  EXPECT_EQ(store->minor_config.game_id, "abcdefghij12345678");
  EXPECT_TRUE(store->minor_config.play_time_limit && !store->minor_config.payment_limit);
  game->Confirm();  // The pad has nothing to do here.
  Agree();
  EXPECT_EQ(LoginStatus(), " 当前未登录 | Not login");

  game->Click("CanvasSDKLogin/BG/Kivkiv/ButtonLogin");
  game->WaitForState(UIManager::STATE_LOGO);
  EXPECT_THAT(store->login_permissions, testing::ElementsAre("public_profile"));
  EXPECT_THAT(store->tracked_users, testing::ElementsAre(USER));
  EXPECT_THAT(store->minor_checks, testing::ElementsAre(USER));
  EXPECT_EQ(screen().accessToken_, TOKEN);
  // The steps go to the error log, by name alone.
  EXPECT_EQ(game->log.Take("StateSDKLogin: user received"), 1);
  EXPECT_EQ(game->log.Take("StateSDKLogin: the check for minors starts"), 1);
  game->WaitForState(UIManager::STATE_START);

  // And on, as in every build, to the first story.
  DialogWatch dialog;
  dialog.Connect();
  game->Confirm();
  game->WaitForState(UIManager::STATE_DIFFICULTY);
  game->Wait(StateBase::FADE_TIME);
  game->Confirm();
  game->WaitForState(UIManager::STATE_STORY);
  EXPECT_THAT(dialog.started, testing::ElementsAre(StateDifficulty::FIRST_STORY));
  // The listener was there before the game started, so this covers the whole run up to the story:
  // neither the token nor the user id may appear.
  for (const std::string& line : everything_logged) {
    EXPECT_THAT(line, testing::Not(testing::AnyOf(testing::HasSubstr(TOKEN), testing::HasSubstr(USER))));
  }
}

TEST_F(StoreSignIn, AStoredSignInGoesStraightToTheCheck) {
  // With a stored token, agreeing is enough to start the check. No permissions are asked for, and
  // the user id comes from the profile.
  store->stored_token = TOKEN;
  Start();
  Agree();
  game->WaitForState(UIManager::STATE_LOGO);
  EXPECT_TRUE(store->login_permissions.empty());
  EXPECT_EQ(screen().KivUserID, USER);
  EXPECT_EQ(game->log.Take("StateSDKLogin: profile received"), 1);
  EXPECT_EQ(game->log.Take("StateSDKLogin: the check for minors starts"), 1);
}

TEST_F(StoreSignIn, EachAnswerOfTheSignInAndTheCheckIsShown) {
  const struct {
    Answer login;
    std::string status;
  } LOGINS[] = {
      {Answer::Cancel, "登录取消 | Login cancelled"},
      {Answer::Error, "登录失败 | Login failed： no network"},
  };
  Start();
  Agree();
  for (const auto& [login, status] : LOGINS) {
    store->login_answer = login;
    game->Click("CanvasSDKLogin/BG/Kivkiv/ButtonLogin");
    game->Frames(3);
    EXPECT_EQ(LoginStatus(), status);
    // Neither answer counts as a sign-in, so the button can be clicked again, as the next round
    // and the success below need.
    EXPECT_FALSE(screen().IsSignedIn());
  }

  store->login_answer = Answer::Success;
  // Answers are used in order, one for each check. The sign-in starts the first and three clicks
  // start the next three; the fourth answer makes the screen ask a fifth time, and with the list
  // used up that check passes.
  store->minor_results = {
      {.code = StorePlatform::MINOR_CHECK_REFUSED, .title = "未成年", .description = "今日已达时长"},
      {.code = StorePlatform::MINOR_CHECK_UNFINISHED},
      {.code = 4242},
      {.code = StorePlatform::MINOR_CHECK_AGAIN}};
  game->Click("CanvasSDKLogin/BG/Kivkiv/ButtonLogin");
  game->Frames(5);
  EXPECT_EQ(CheckStatus(), "未成年 : 今日已达时长");
  EXPECT_FALSE(game->IsShown("CanvasSDKLogin/BG/Kivkiv"));
  game->Click("CanvasSDKLogin/BG/KivkivAnti/ButtonAnti");
  game->Frames(3);
  EXPECT_EQ(CheckStatus(), "未完整完成实名验证，请重新点击按钮操作");
  game->Click("CanvasSDKLogin/BG/KivkivAnti/ButtonAnti");
  game->Frames(3);
  EXPECT_EQ(game->State(), UIManager::STATE_SDKLOGIN);  // An unknown answer changes nothing.
  // 1001 asks again by itself, with the same account, and then the check passes.
  game->Click("CanvasSDKLogin/BG/KivkivAnti/ButtonAnti");
  game->WaitForState(UIManager::STATE_LOGO);
  EXPECT_THAT(store->minor_checks, testing::ElementsAre(USER, USER, USER, USER, USER));
  EXPECT_EQ(game->log.Take("StateSDKLogin: user received"), 1);
  EXPECT_EQ(game->log.Take("StateSDKLogin: the check for minors starts"), 5);
}

TEST_F(StoreSignIn, EachStepWaitsForTheOneBeforeItAndAnswersComeTooLateChangeNothing) {
  Start();
  // Called directly and not by a click, so the handlers themselves must keep the order, whatever
  // the screen lets a player press.
  screen().OnKivkivLogin();
  screen().OnKivkivAnti();
  game->Frames(3);
  EXPECT_EQ(game->log.Take("before the privacy agreement"), 1);
  EXPECT_EQ(game->log.Take("before the sign-in"), 1);
  EXPECT_TRUE(store->login_permissions.empty());
  EXPECT_TRUE(store->minor_checks.empty());

  Agree();
  game->Click("CanvasSDKLogin/BG/Kivkiv/ButtonLogin");
  game->WaitForState(UIManager::STATE_LOGO);
  // The game is already at the logos, so these late answers may neither queue another state nor
  // log a step again.
  screen().OnMinorCheckResult({.code = StorePlatform::MINOR_CHECK_PASSED});
  screen().OnLoginError("late");
  game->Frames(2);
  EXPECT_EQ(game->State(), UIManager::STATE_LOGO);
  EXPECT_EQ(Ui().NextState(), UIManager::STATE_LOGO);
  EXPECT_EQ(game->log.Take("StateSDKLogin: user received"), 1);
  EXPECT_EQ(game->log.Take("StateSDKLogin: the check for minors starts"), 1);
}

TEST_F(StoreSignIn, AnotherBuildStartsTheStoreButNeverSignsIn) {
  // No setup is given, so StoreBuild does not run.
  game.emplace();
  EXPECT_TRUE(store->started && store->minor_check_initialised);
  for (int page = 0; page < 3; ++page) {
    game->Click("CanvasOpening/BG");
    game->Wait(0.7);
  }
  game->WaitForState(UIManager::STATE_LOGO);
}

TEST_F(StoreSignIn, QuittingLetsThePlayTimeProtectionGo) {
  Start();
  EXPECT_FALSE(store->minor_check_signed_out);
  // Only the game is destroyed here; the store stays installed, so its flag can still be read.
  game.reset();
  EXPECT_TRUE(store->minor_check_signed_out);
}

}  // namespace
