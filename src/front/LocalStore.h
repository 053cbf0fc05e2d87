// A store platform in memory, whose answers are set beforehand: for builds and tests without the real one.
#pragma once

#include <deque>

#include "engine/core/Ref.h"
#include "front/StorePlatform.h"

class LocalStore : public StorePlatform {
 public:
  // What the next sign-in answers.
  enum class LoginAnswer { Success, Cancel, Error };

  // Set these to script the platform.
  std::optional<std::string> stored_token;
  std::optional<std::string> user_id = "local-player";
  std::string login_token = "local-token";
  LoginAnswer login_answer = LoginAnswer::Success;
  std::string login_error = "no network";
  // Given in turn to the minor checks; once empty, each check passes.
  std::deque<MinorCheckResult> minor_results;

  // What the game passed on, for tests.
  StoreConfig config;
  MinorCheckConfig minor_config;
  std::vector<std::string> tracked_users;
  std::vector<std::string> minor_checks;  // By user id.
  std::vector<std::string> login_permissions;
  bool started = false;
  bool minor_check_initialised = false;
  bool minor_check_signed_out = false;

  void Start(const StoreConfig& config) override;
  void SetLoginListener(StoreLoginListener* listener) override { listener_ = listener; }
  void GetStoredAccessToken(TokenAnswer answer) override;
  void Login(const std::vector<std::string>& permissions) override;
  void GetProfile(ProfileAnswer answer) override;
  void GetUser(UserAnswer answer) override;
  void TrackUser(const std::string& id) override { tracked_users.push_back(id); }
  void InitMinorCheck(const MinorCheckConfig& config, MinorCheckAnswer on_result) override;
  void StartMinorCheck(const std::string& id) override;
  void SignOutMinorCheck() override { minor_check_signed_out = true; }

 private:
  // As the real platform does, from the main thread's next frame.
  void Later(std::function<void()> answer) const;

  engine::Tracked owner_;
  StoreLoginListener* listener_ = nullptr;
  MinorCheckAnswer on_minor_result_;
};
