// What the game asks of the store's platform: its account sign-in and its identity and play-time check for minors.
// No real store is connected; LocalStore stands in for it and answers as it is told.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct StoreConfig {
  std::string client_id;
  std::string client_token;
  bool china_region = true;
  bool analytics = true;
  std::string analytics_channel;
  std::string game_version;
};

struct MinorCheckConfig {
  std::string game_id;
  bool play_time_limit = true;
  bool payment_limit = false;
  bool switch_account_button = true;
};

struct MinorCheckResult {
  int code = 0;
  std::string title;
  std::string description;
};

// Receives the answers of an interactive sign-in.
class StoreLoginListener {
 public:
  virtual ~StoreLoginListener() = default;
  virtual void OnLoginSuccess(const std::string& access_token) = 0;
  virtual void OnLoginCancel() = 0;
  virtual void OnLoginError(const std::string& error) = 0;
};

// Answers arrive on the main thread, never inside the call that asked for them.
class StorePlatform {
 public:
  static constexpr int MINOR_CHECK_PASSED = 500;
  static constexpr int MINOR_CHECK_AGAIN = 1001;
  static constexpr int MINOR_CHECK_REFUSED = 1030;
  static constexpr int MINOR_CHECK_UNFINISHED = 9002;

  using TokenAnswer = std::function<void(std::optional<std::string> token, const std::string& error)>;
  using UserAnswer = std::function<void(std::optional<std::string> user_id, const std::string& error)>;
  using ProfileAnswer = std::function<void(std::optional<std::string> open_id)>;
  using MinorCheckAnswer = std::function<void(const MinorCheckResult& result)>;

  // The one in use; a LocalStore until something else is installed.
  static StorePlatform& Current();
  static void Install(std::unique_ptr<StorePlatform> platform);

  virtual ~StorePlatform() = default;

  virtual void Start(const StoreConfig& config) = 0;
  virtual void SetLoginListener(StoreLoginListener* listener) = 0;
  virtual void GetStoredAccessToken(TokenAnswer answer) = 0;
  virtual void Login(const std::vector<std::string>& permissions) = 0;
  virtual void GetProfile(ProfileAnswer answer) = 0;
  virtual void GetUser(UserAnswer answer) = 0;
  virtual void TrackUser(const std::string& user_id) = 0;

  virtual void InitMinorCheck(const MinorCheckConfig& config, MinorCheckAnswer on_result) = 0;
  virtual void StartMinorCheck(const std::string& user_id) = 0;
  // At quit: the play-time protection lets the player go.
  virtual void SignOutMinorCheck() = 0;
};
