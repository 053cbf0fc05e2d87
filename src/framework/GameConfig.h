// The settings that differ between builds, read from gameconfig.json beside the program.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The kind of device the game behaves as. The two console test flags override it.
enum class PlatformProfile { DESKTOP, MOBILE, IOS, SWITCH };

struct GameConfig {
  // A sound file holds a few dozen settings; a larger one is not read, and the game does not start.
  static constexpr uintmax_t MOST_BYTES = uintmax_t{1} << 20;
  // Loaded on first use. Writable, since the pad manager sets OKCANCEL_REVERT to suit the connected pad.
  static GameConfig& Instance();
  // Forgets the held record, so that the next use reads the file again.
  static void Unload();
  // A key that is absent keeps its default; one of the wrong type or an unknown value does too, and is logged with
  // the value and what is used instead.
  static GameConfig FromJson(std::string_view json);

  // An entry of SETTINGS; empty when the build gives none.
  std::string Setting(std::string_view name) const;
  // For start-up, once the log is open: logs again what was odd in the file, which was read before there was a log
  // file, and throws an engine::FatalError that names the file and what is wrong with it when it could not be read
  // whole, since a game made of the defaults offers no language and no saves.
  void RequireFile() const;
  // An entry of SETTINGS that the game cannot do without. Throws an engine::FatalError naming the file, the key and
  // `expected` when it is absent, empty, only blanks or not a text.
  std::string RequireSetting(std::string_view name, std::string_view expected) const;

  bool RELEASE_ON = true;             // False shows the developers' controls.
  bool OKCANCEL_REVERT = false;       // Swaps the confirm and cancel pad buttons.
  bool AUTO_CLEAR_SAVE_DATA = false;  // Kiosk mode: start over when nobody plays.
  bool DEBUG_MODE = false;
  bool FAST_SKIP = true;
  bool LOAD_USER_DEFINED_LOCALIZATION_FILES = false;
  bool CONSOLE_INPUT_TEST = false;  // Behave as a home console...
  bool PSV_UI_TEST = false;         // ...or as a handheld one.
  std::string PUBLISHER;            // The store's key in a store build.
  std::vector<std::string> AVAILABLE_LANGUAGES;
  PlatformProfile PLATFORM = PlatformProfile::DESKTOP;
  bool SCREEN_ADJUSTABLE = false;
  // Free-form texts: web addresses, store credentials, the save pass-phrase.
  std::map<std::string, std::string, std::less<>> SETTINGS;

  // What was wrong with the file, when it could not be read: empty when it could.
  std::string file_problem_;
  // The entries of SETTINGS that are not texts, as they stand in the file.
  std::map<std::string, std::string, std::less<>> unreadable_settings_;
  // What was logged about odd values, each with the key, the value and what is used instead.
  std::vector<std::string> complaints_;
};
