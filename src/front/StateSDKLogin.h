// The store build's sign-in before the logos: the privacy agreement, the store account, and the store's check for
// minors, each step only after the one before it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Timer.h"
#include "shell/StateBase.h"

namespace engine {
class Text;
}

struct MinorCheckResult;
class KivLoginCallback;

class StateSDKLogin : public StateBase {
 public:
  static constexpr int ID = STATE_SDKLOGIN;
  static constexpr std::string_view CLIENT_ID_SETTING = "KIVKIV_CLIENT_ID";
  static constexpr std::string_view CLIENT_TOKEN_SETTING = "KIVKIV_CLIENT_TOKEN";

  explicit StateSDKLogin(std::string canvas_name);
  ~StateSDKLogin() override;

  void Init() override;
  void EnterState() override;
  float LeaveState() override;

  void OnKivkivAgreePrivacyPolicy();
  void OnKivkivLogin();
  void OnKivkivAnti();
  void CheckAntiAddiction();

  // The answers of the platform.
  void OnLoginSuccess(const std::string& access_token);
  void OnLoginCancel();
  void OnLoginError(const std::string& error);
  void OnMinorCheckResult(const MinorCheckResult& result);

  bool HasAgreed() const { return agreed_; }
  bool IsSignedIn() const { return !KivUserID.empty(); }

  engine::Ref<engine::Text> login_respond;
  engine::Ref<engine::Text> anti_respond;
  // In memory only, for the run: never logged, shown or saved.
  std::string accessToken_;
  std::string KivUserID;

 private:
  void SignedIn(const std::string& user_id, const std::string& access_token, std::string_view status);
  bool IsCurrent() const;

  std::unique_ptr<KivLoginCallback> callback_;
  engine::Tracked answers_;
  bool agreed_ = false;
};
