/*
 * Keeps one process-wide platform and, unless another was installed, fills it with an in-memory
 * one on first use. Requests record their arguments and queue an answer through Later, so most
 * scripted fields are read when the answer runs, not when the request is made.
 */
#include "front/LocalStore.h"

#include "engine/core/Timer.h"

namespace {

std::unique_ptr<StorePlatform>& Installed() {
  static std::unique_ptr<StorePlatform> platform;
  return platform;
}

}  // namespace

StorePlatform& StorePlatform::Current() {
  if (!Installed()) Installed() = std::make_unique<LocalStore>();
  return *Installed();
}

// Destroys the platform installed before, so references from Current() must not be kept across
// this call. Installing null makes the next Current() create a fresh LocalStore.
void StorePlatform::Install(std::unique_ptr<StorePlatform> platform) { Installed() = std::move(platform); }

void LocalStore::Later(std::function<void()> answer) const { engine::After(owner_, 0, std::move(answer)); }

void LocalStore::Start(const StoreConfig& given) {
  config = given;
  started = true;
}

void LocalStore::GetStoredAccessToken(TokenAnswer answer) {
  Later([this, answer = std::move(answer)] { answer(stored_token, ""); });
}

void LocalStore::Login(const std::vector<std::string>& permissions) {
  login_permissions = permissions;
  Later([this] {
    // Checked on delivery, so a listener removed after Login gets no answer.
    if (!listener_) return;
    switch (login_answer) {
      case LoginAnswer::Success: return listener_->OnLoginSuccess(login_token);
      case LoginAnswer::Cancel: return listener_->OnLoginCancel();
      case LoginAnswer::Error: return listener_->OnLoginError(login_error);
    }
  });
}

void LocalStore::GetProfile(ProfileAnswer answer) {
  Later([this, answer = std::move(answer)] {
    answer(user_id ? std::optional<std::string>("open-" + *user_id) : std::nullopt);
  });
}

void LocalStore::GetUser(UserAnswer answer) {
  Later([this, answer = std::move(answer)] { answer(user_id, user_id ? "" : "no user"); });
}

void LocalStore::InitMinorCheck(const MinorCheckConfig& given, MinorCheckAnswer on_result) {
  minor_config = given;
  on_minor_result_ = std::move(on_result);
  minor_check_initialised = true;
}

void LocalStore::StartMinorCheck(const std::string& id) {
  minor_checks.push_back(id);
  MinorCheckResult result{.code = MINOR_CHECK_PASSED};
  // The result is taken at the call and captured by value, so two checks in one frame get the
  // first two entries in order.
  if (!minor_results.empty()) {
    result = minor_results.front();
    minor_results.pop_front();
  }
  Later([this, result] {
    if (on_minor_result_) on_minor_result_(result);
  });
}
