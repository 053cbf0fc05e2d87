/*
 * Finds the game's folders, language and arguments, and hands files and addresses to the desktop.
 * Folder lookups go through DesktopFolder, which prefers an absolute path from the environment and
 * falls back to the home folder, throwing when there is none. OpenAddress and Share both end in
 * Open, where an opener set by SetOpener takes the place of the real one. The setters fill plain
 * variables that their getters read back.
 */
#include "engine/platform/Os.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine::Os {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view GAME_FOLDER = "second-draft";

std::string assets_folder;
std::vector<std::string> command_line;
std::function<bool(const std::string&)> replaced_opener;
bool quit_requested = false;

// An unset variable and an empty one look the same to callers, which treat both as absent.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// HOME, or else the user database's entry; empty when neither has an absolute path.
fs::path HomeFolder() {
  fs::path home = Environment("HOME");
  if (home.is_absolute()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry is reported as success with `found` left null, so both are checked.
  // The strings of `entry` lie in `buffer`, and the path copies the one it needs.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    home = found->pw_dir;
  }
  return home.is_absolute() ? home : fs::path();
}

// A relative path in one of these variables is invalid, and is ignored. Throws a FatalError when there is no home.
fs::path DesktopFolder(const char* variable, std::string_view under_home) {
  const fs::path folder = Environment(variable);
  if (folder.is_absolute()) return folder;
  const fs::path home = HomeFolder();
  if (home.empty()) {
    throw FatalError(
        fmt::format("There is no folder for the game's files: {} and HOME are unset or relative, and the "
                    "user database gives this user no home folder",
                    variable));
  }
  return home / under_home;
}

fs::path PicturesFolder() {
  constexpr std::string_view SETTING = "XDG_PICTURES_DIR=";
  // A few hundred bytes of folder names as the desktop writes it.
  constexpr uintmax_t MOST_BYTES = 64 * 1024;
  const std::string settings =
      ReadSmallFile(DesktopFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs", MOST_BYTES).value_or("");
  for (const std::string_view line : Split(settings, '\n')) {
    // The environment outranks the file. Otherwise a line XDG_PICTURES_DIR="$HOME/Pictures" with
    // HOME=/home/player gives /home/player/Pictures.
    if (!line.starts_with(SETTING) || !Environment("XDG_PICTURES_DIR").empty()) continue;
    return ReplaceAll(Trim(line.substr(SETTING.size()), "\" \r"), "$HOME", Environment("HOME"));
  }
  return DesktopFolder("XDG_PICTURES_DIR", "Pictures");
}

bool Open(std::string target) {
  if (replaced_opener) return replaced_opener(target);
  std::string program = "xdg-open";
  char* arguments[] = {program.data(), target.data(), nullptr};
  pid_t child = 0;
  // No shell is involved, so the target arrives as one argument whatever characters it holds.
  // Success means that the program started, not that it could open the target.
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    LogError("Cannot start {} for {}", program, target);
    return false;
  }
  // Somebody must wait for the child or it stays a zombie while the game runs; a detached thread
  // does so without stalling a frame.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace

std::string UserFolder() {
  const fs::path folder = DesktopFolder("XDG_DATA_HOME", ".local/share") / GAME_FOLDER;
  std::error_code reported_by_whoever_writes_there;
  // The overload with an error code keeps a failure here from throwing; the path is returned
  // either way.
  fs::create_directories(folder, reported_by_whoever_writes_there);
  return folder;
}

std::string ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? "." : program.parent_path();
}

std::string AssetsFolder() { return assets_folder.empty() ? ProgramFolder() + "/assets" : assets_folder; }
void SetAssetsFolder(std::string folder) { assets_folder = std::move(folder); }

std::string SystemLanguage() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = Environment(variable);
    // LANGUAGE may list several names, of which the first is used: "de:fr" gives "de" and
    // "en_GB.UTF-8" gives "en_GB". "C.UTF-8" is cut to "C" and passed over below.
    const std::string name = value.substr(0, value.find_first_of(":.@"));
    if (!name.empty() && name != "C" && name != "POSIX") return name;
  }
  return "en_US";
}

std::string_view Version() { return GAME_VERSION; }

const std::vector<std::string>& CommandLine() { return command_line; }
void SetCommandLine(std::vector<std::string> arguments) { command_line = std::move(arguments); }
// Matches whole arguments only: "--size=2" does not answer to "--size".
bool HasArgument(std::string_view argument) { return std::ranges::count(command_line, argument) > 0; }

void RequestQuit(bool quit) { quit_requested = quit; }
bool QuitRequested() { return quit_requested; }

bool OpenAddress(const std::string& address) {
  if (address.starts_with("https://") || address.starts_with("http://")) return Open(address);
  LogError("Not a web address: \"{}\"", address);
  return false;
}

bool AddToGallery(const std::string& file) {
  const auto bytes = ReadFile(file);
  // The picture is read first, so an unreadable file returns false before any folder is looked up.
  return bytes && WriteFile(PicturesFolder() / GAME_FOLDER / fs::path(file).filename(), *bytes);
}

bool Share(const std::string& file, std::string_view subject) {
  LogInfo("Sharing {} as \"{}\"", file, subject);
  // An absolute path starts with '/', so a file name that begins with '-' is not taken for an
  // option. The subject goes no further than the log.
  return FileExists(file) && Open(fs::absolute(file));
}

void SetOpener(std::function<bool(const std::string&)> opener) { replaced_opener = std::move(opener); }

}  // namespace engine::Os
