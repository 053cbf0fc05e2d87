/*
 * Takes the player from the privacy agreement through the store sign-in and the check for minors
 * to the logos. Agreeing first tries a stored token; without one the player signs in by hand, and
 * the answer comes back through a listener. Both ways meet in SignedIn, which records the account
 * and starts the check, whose result either changes the state or leaves a text on the screen. The
 * platform answers through callbacks, so the handlers test that this screen is still the current
 * one, and the lambdas first test that it still exists.
 */
#include "front/StateSDKLogin.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "front/StorePlatform.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

constexpr std::string_view NOT_SIGNED_IN = " 当前未登录 | Not login";
constexpr std::string_view SIGNED_IN_BEFORE = "已登录 | Login succeed";
constexpr std::string_view SIGNED_IN_NOW = "登陆成功 | Login succeed";
constexpr std::string_view SIGN_IN_FAILED = "登录失败 | Login failed： ";
constexpr std::string_view SIGN_IN_CANCELLED = "登录取消 | Login cancelled";
constexpr std::string_view CHECK_STARTS = "开始核实未成年/成年身份...";
constexpr std::string_view CHECK_PASSED = "身份已核实";
constexpr std::string_view CHECK_UNFINISHED = "未完整完成实名验证，请重新点击按钮操作";
const std::vector<std::string> PERMISSIONS = {"public_profile"};

}  // namespace

// The listener that the platform calls with the end of an interactive sign-in.
class KivLoginCallback : public StoreLoginListener {
 public:
  explicit KivLoginCallback(StateSDKLogin& screen) : screen_(screen) {}
  void OnLoginSuccess(const std::string& access_token) override { screen_.OnLoginSuccess(access_token); }
  void OnLoginCancel() override { screen_.OnLoginCancel(); }
  void OnLoginError(const std::string& error) override { screen_.OnLoginError(error); }

 private:
  // The screen owns this listener through callback_ and unhooks it in its destructor, so the
  // reference stays good while the platform can call.
  StateSDKLogin& screen_;
};

StateSDKLogin::StateSDKLogin(std::string canvas_name) : StateBase(std::move(canvas_name)) {}

StateSDKLogin::~StateSDKLogin() {
  // The platform holds a plain pointer to callback_, so it is withdrawn before the member is
  // destroyed. If Init has not run there is no listener to withdraw.
  if (callback_) StorePlatform::Current().SetLoginListener(nullptr);
}

void StateSDKLogin::Init() {
  StateBase::Init();
  SetLevelID("sdklogin");
  login_respond = &Find<engine::Text>("BG/Kivkiv/TextLoginRespond");
  anti_respond = &Find<engine::Text>("BG/KivkivAnti/TextAntiRespond");
  // With the id empty IsSignedIn is false, and with the agreement withdrawn OnKivkivLogin refuses,
  // so Init puts the whole sequence back at its start.
  accessToken_.clear();
  KivUserID.clear();
  agreed_ = false;

  const GameConfig& config = GameConfig::Instance();
  StorePlatform& store = StorePlatform::Current();
  const std::string client_id = config.Setting(CLIENT_ID_SETTING);
  store.Start({.client_id = client_id, .client_token = config.Setting(CLIENT_TOKEN_SETTING)});
  callback_ = std::make_unique<KivLoginCallback>(*this);
  store.SetLoginListener(callback_.get());
  // A reference to answers_ that stops being set when the screen is destroyed. The callbacks test
  // it before they touch this.
  const Ref<Tracked> alive = &answers_;
  store.InitMinorCheck({.game_id = client_id}, [this, alive](const MinorCheckResult& result) {
    if (alive) OnMinorCheckResult(result);
  });
  Hide(true, EFFECT_NONE);
}

void StateSDKLogin::EnterState() {
  StateBase::EnterState();
  Hide(false, EFFECT_FADELONG);
}

float StateSDKLogin::LeaveState() {
  StateBase::LeaveState();
  Hide(true, EFFECT_FADELONG);
  return FADELONG_TIME;
}

bool StateSDKLogin::IsCurrent() const { return Ui().CurrentState() == ID; }

// Opens the sign-in and looks for a token from an earlier session. If there is one and the store
// returns its user, the player is signed in without pressing the button; if not, the text says so
// and the screen waits.
void StateSDKLogin::OnKivkivAgreePrivacyPolicy() {
  agreed_ = true;
  Find("BG/Privacy").SetActive(false);
  const Ref<Tracked> alive = &answers_;
  StorePlatform::Current().GetStoredAccessToken([this, alive](std::optional<std::string> token, const std::string&) {
    if (!alive || !IsCurrent()) return;
    if (!token) return login_respond->SetText(NOT_SIGNED_IN);
    StorePlatform::Current().GetProfile(
        [](std::optional<std::string>) { LogError("StateSDKLogin: profile received"); });
    // The token is copied into the callback, because the answer to the outer request is over by
    // the time the user arrives.
    StorePlatform::Current().GetUser(
        [this, alive, token = *token](std::optional<std::string> user, const std::string&) {
          if (alive && user && IsCurrent()) SignedIn(*user, token, SIGNED_IN_BEFORE);
        });
  });
}

void StateSDKLogin::OnKivkivLogin() {
  // The sign-in waits for the agreement, whatever the panels let through.
  if (!agreed_) return LogError("StateSDKLogin: sign-in asked for before the privacy agreement");
  // The outcome does not come back here but through KivLoginCallback, as success, cancel or error.
  StorePlatform::Current().Login(PERMISSIONS);
}

void StateSDKLogin::OnLoginSuccess(const std::string& access_token) {
  if (!IsCurrent()) return;
  login_respond->SetText(SIGNED_IN_NOW);
  const Ref<Tracked> alive = &answers_;
  // Success brings a token but no user id, and the check for minors needs the id, so SignedIn
  // waits for this second answer.
  StorePlatform::Current().GetUser([this, alive, access_token](std::optional<std::string> user, const std::string&) {
    if (!alive || !user || !IsCurrent()) return;
    LogError("StateSDKLogin: user received");
    SignedIn(*user, access_token, SIGNED_IN_NOW);
  });
}

void StateSDKLogin::OnLoginCancel() {
  if (IsCurrent()) login_respond->SetText(SIGN_IN_CANCELLED);
}

void StateSDKLogin::OnLoginError(const std::string& error) {
  if (IsCurrent()) login_respond->SetText(std::string(SIGN_IN_FAILED) + error);
}

// Both the stored and the interactive sign-in end here. KivUserID has to be set before the check
// starts, since OnKivkivAnti turns back while it is empty.
void StateSDKLogin::SignedIn(const std::string& user_id, const std::string& access_token, std::string_view status) {
  StorePlatform::Current().TrackUser(user_id);
  KivUserID = user_id;
  login_respond->SetText(status);
  accessToken_ = access_token;
  Ui().GetState<StateSDKLogin>().CheckAntiAddiction();
}

void StateSDKLogin::CheckAntiAddiction() {
  Find("BG/Kivkiv").SetActive(false);
  OnKivkivAnti();
}

void StateSDKLogin::OnKivkivAnti() {
  // The check needs the account that it checks.
  if (!IsSignedIn()) return LogError("StateSDKLogin: the check for minors asked for before the sign-in");
  anti_respond->SetText(CHECK_STARTS);
  LogError("StateSDKLogin: the check for minors starts");
  StorePlatform::Current().StartMinorCheck(KivUserID);
}

void StateSDKLogin::OnMinorCheckResult(const MinorCheckResult& result) {
  // An answer that comes after the screen has gone changes nothing.
  if (!IsCurrent()) return;
  switch (result.code) {
    case StorePlatform::MINOR_CHECK_PASSED: anti_respond->SetText(CHECK_PASSED); return Ui().ChangeState(STATE_LOGO);
    case StorePlatform::MINOR_CHECK_AGAIN: {
      const Ref<Tracked> alive = &answers_;
      // The new check goes through After with no delay instead of starting inside the platform's
      // own answer. The screen may be gone by then, so both tests are made again.
      return After(answers_, 0, [this, alive] {
        if (alive && IsCurrent()) OnKivkivAnti();
      });
    }
    // A refusal shows the store's own title and description and stays on this screen.
    case StorePlatform::MINOR_CHECK_REFUSED: return anti_respond->SetText(result.title + " : " + result.description);
    case StorePlatform::MINOR_CHECK_UNFINISHED: return anti_respond->SetText(CHECK_UNFINISHED);
    default: return;
  }
}
