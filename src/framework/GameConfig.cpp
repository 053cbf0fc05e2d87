#include "framework/GameConfig.h"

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

std::optional<GameConfig> held_config;

template <class T>
void Read(const Json& root, const char* key, T& value, std::string_view expected) {
  const auto found = root.find(key);
  if (found == root.end()) return;
  try {
    value = found->get<T>();
  } catch (const Json::exception&) {
    engine::LogError("{}: {} should be {}", FILE_NAME, key, expected);
  }
}

void ReadPlatform(const Json& root, PlatformProfile& platform) {
  constexpr std::string_view EXPECTED = "desktop, mobile, ios or switch";
  std::string name = "desktop";
  Read(root, "PLATFORM", name, EXPECTED);
  for (const auto& [known_name, profile] : PLATFORMS) {
    if (name != known_name) continue;
    platform = profile;
    return;
  }
  engine::LogError("{}: PLATFORM should be {}", FILE_NAME, EXPECTED);
}

}  // namespace

GameConfig& GameConfig::Instance() {
  if (!held_config) {
    const auto json = engine::ReadFile(engine::Os::AssetsFolder() + "/" + std::string(FILE_NAME));
    held_config = json ? FromJson(*json) : GameConfig{};
  }
  return *held_config;
}

void GameConfig::Unload() { held_config.reset(); }

GameConfig GameConfig::FromJson(std::string_view json) {
  GameConfig config;
  const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    engine::LogError("{}: expected a JSON object", FILE_NAME);
    return config;
  }
  for (const auto& [key, flag] : FLAGS) Read(root, key, config.*flag, "true or false");
  Read(root, "PUBLISHER", config.PUBLISHER, "a text");
  Read(root, "AVAILABLE_LANGUAGES", config.AVAILABLE_LANGUAGES, "a list of language tags");
  Read(root, "SETTINGS", config.SETTINGS, "an object of texts");
  ReadPlatform(root, config.PLATFORM);
  return config;
}

std::string GameConfig::Setting(std::string_view name) const {
  const auto found = SETTINGS.find(name);
  return found == SETTINGS.end() ? std::string() : found->second;
}
