#include "framework/GameConfig.h"

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Os.h"

namespace {

using Json = nlohmann::json;

constexpr std::string_view FILE_NAME = "gameconfig.json";

constexpr std::pair<const char*, bool GameConfig::*> FLAGS[] = {
    {"RELEASE_ON", &GameConfig::RELEASE_ON},
    {"OKCANCEL_REVERT", &GameConfig::OKCANCEL_REVERT},
    {"AUTO_CLEAR_SAVE_DATA", &GameConfig::AUTO_CLEAR_SAVE_DATA},
    {"DEBUG_MODE", &GameConfig::DEBUG_MODE},
    {"FAST_SKIP", &GameConfig::FAST_SKIP},
    {"LOAD_USER_DEFINED_LOCALIZATION_FILES", &GameConfig::LOAD_USER_DEFINED_LOCALIZATION_FILES},
    {"CONSOLE_INPUT_TEST", &GameConfig::CONSOLE_INPUT_TEST},
    {"PSV_UI_TEST", &GameConfig::PSV_UI_TEST},
    {"SCREEN_ADJUSTABLE", &GameConfig::SCREEN_ADJUSTABLE},
};

constexpr std::pair<std::string_view, PlatformProfile> PLATFORMS[] = {
    {"desktop", PlatformProfile::DESKTOP},
    {"mobile", PlatformProfile::MOBILE},
    {"ios", PlatformProfile::IOS},
    {"switch", PlatformProfile::SWITCH},
};

// The entries of SETTINGS that the game reads, under the names their readers use; any other is a slip of the pen.
constexpr std::string_view KNOWN_SETTINGS[] = {
    "FACEBOOK_PAGE",    "TWITTER_PAGE",        "SHOP_PAGE",           "WEIBO_HOST",       "WEIBO_ACCOUNT_ID",
    "WEIBO_APP_KEY",    "SHARE_TITLE",         "SHARE_COVER_PICTURE", "TRAILER_PAGE_0",   "TRAILER_PAGE_1",
    "KIVKIV_CLIENT_ID", "KIVKIV_CLIENT_TOKEN", "PRIVACY_POLICY",      "SAVE_PASS_PHRASE",
};

std::optional<GameConfig> held_config;

// A required text of nothing but white space is as good as empty, whatever the space: a no-break or an ideographic
// one is as blank as a tab.
bool OnlyBlanks(std::string_view text) {
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length;) {
    UChar32 character;
    U8_NEXT(text.data(), at, length, character);
    if (character < 0 || !u_isUWhiteSpace(character)) return false;
  }
  return true;
}

// Logs it, and keeps it for the log file, which may open only after the settings have been read.
template <class... Args>
void Complain(GameConfig& config, fmt::format_string<Args...> format, Args&&... args) {
  config.complaints_.push_back(fmt::format(format, std::forward<Args>(args)...));
  engine::LogError("{}", config.complaints_.back());
}

template <class T>
void Read(GameConfig& config, const Json& root, const char* key, T& value, std::string_view expected) {
  const auto found = root.find(key);
  if (found == root.end()) return;
  try {
    value = found->get<T>();
  } catch (const Json::exception&) {
    Complain(config, "{}: {} is {}, not {}; {} is used instead", FILE_NAME, key, found->dump(), expected,
             Json(value).dump());
  }
}

void ReadPlatform(GameConfig& config, const Json& root) {
  constexpr std::string_view EXPECTED = "desktop, mobile, ios or switch";
  const auto found = root.find("PLATFORM");
  if (found == root.end()) return;
  for (const auto& [known_name, profile] : PLATFORMS) {
    if (*found != known_name) continue;
    config.PLATFORM = profile;
    return;
  }
  Complain(config, "{}: PLATFORM is {}, not {}; desktop is used instead", FILE_NAME, found->dump(), EXPECTED);
}

// Entry by entry, so that one that is not a text costs only itself.
void ReadSettings(const Json& root, GameConfig& config) {
  const auto found = root.find("SETTINGS");
  if (found == root.end()) return;
  if (!found->is_object()) {
    Complain(config, "{}: SETTINGS is {}, not an object of texts; no setting is used", FILE_NAME, found->dump());
    return;
  }
  for (const auto& [name, value] : found->items()) {
    if (std::ranges::find(KNOWN_SETTINGS, name) == std::end(KNOWN_SETTINGS)) {
      Complain(config, "{}: SETTINGS.{} is not a setting of the game; it is ignored", FILE_NAME, name);
    }
    if (value.is_string()) {
      config.SETTINGS[name] = value.get<std::string>();
    } else {
      config.unreadable_settings_[name] = value.dump();
      Complain(config, "{}: SETTINGS.{} is {}, not a text; it is left unset", FILE_NAME, name, value.dump());
    }
  }
}

void ComplainOfUnknownKeys(GameConfig& config, const Json& root) {
  for (const auto& [key, value] : root.items()) {
    const bool known = key == "PUBLISHER" || key == "AVAILABLE_LANGUAGES" || key == "SETTINGS" || key == "PLATFORM" ||
                       std::ranges::any_of(FLAGS, [&](const auto& flag) { return key == flag.first; });
    if (!known) Complain(config, "{}: {} is not a setting of the game; it is ignored", FILE_NAME, key);
  }
}

}  // namespace

GameConfig& GameConfig::Instance() {
  if (!held_config) {
    const std::string path = engine::Os::AssetsFolder() + "/" + std::string(FILE_NAME);
    const auto json = engine::ReadSmallFile(path, MOST_BYTES);
    held_config = json ? FromJson(*json) : GameConfig{};
    std::error_code error;
    if (!json && std::filesystem::file_size(path, error) > MOST_BYTES && !error) {
      held_config->file_problem_ =
          fmt::format("{} holds more than {} bytes, far more than a sound one", path, MOST_BYTES);
    } else if (!json) {
      held_config->file_problem_ = fmt::format("{} is missing or cannot be read", path);
    }
  }
  return *held_config;
}

void GameConfig::Unload() { held_config.reset(); }

GameConfig GameConfig::FromJson(std::string_view json) {
  GameConfig config;
  Json root;
  try {
    root = Json::parse(json);
  } catch (const Json::exception& failure) {
    config.file_problem_ = fmt::format("{} is not JSON: {}", FILE_NAME, failure.what());
  }
  if (config.file_problem_.empty() && !root.is_object()) {
    config.file_problem_ = fmt::format("{} holds {}, not an object of settings", FILE_NAME, root.type_name());
  }
  if (!config.file_problem_.empty()) {
    engine::LogError("{}", config.file_problem_);
    return config;
  }
  for (const auto& [key, flag] : FLAGS) Read(config, root, key, config.*flag, "true or false");
  Read(config, root, "PUBLISHER", config.PUBLISHER, "a text");
  Read(config, root, "AVAILABLE_LANGUAGES", config.AVAILABLE_LANGUAGES, "a list of language tags");
  ReadSettings(root, config);
  ReadPlatform(config, root);
  ComplainOfUnknownKeys(config, root);
  return config;
}

std::string GameConfig::Setting(std::string_view name) const {
  const auto found = SETTINGS.find(name);
  return found == SETTINGS.end() ? std::string() : found->second;
}

void GameConfig::RequireFile() const {
  for (const std::string& complaint : complaints_) engine::LogError("{}", complaint);
  if (!file_problem_.empty()) throw engine::FatalError(fmt::format("The game cannot start: {}", file_problem_));
}

std::string GameConfig::RequireSetting(std::string_view name, std::string_view expected) const {
  std::string problem;
  if (!file_problem_.empty()) {
    problem = fmt::format("{}, so SETTINGS has no {}", file_problem_, name);
  } else if (const auto unreadable = unreadable_settings_.find(name); unreadable != unreadable_settings_.end()) {
    problem = fmt::format("{}: SETTINGS.{} is {}", FILE_NAME, name, unreadable->second);
  } else if (const auto found = SETTINGS.find(name); found == SETTINGS.end()) {
    problem = fmt::format("{}: SETTINGS has no {}", FILE_NAME, name);
  } else if (found->second.empty()) {
    problem = fmt::format("{}: SETTINGS.{} is empty", FILE_NAME, name);
  } else if (OnlyBlanks(found->second)) {
    problem = fmt::format("{}: SETTINGS.{} holds only blanks", FILE_NAME, name);
  } else {
    return found->second;
  }
  throw engine::FatalError(fmt::format("The game cannot start: {}; expected {}", problem, expected));
}
