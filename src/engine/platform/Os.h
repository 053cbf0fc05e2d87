// What the game asks of the operating system.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Os {

// Folders have no trailing '/'.

// $XDG_DATA_HOME/second-draft, made if it is missing.
std::string UserFolder();
std::string ProgramFolder();
// "assets" beside the program, unless another has been set.
std::string AssetsFolder();
void SetAssetsFolder(std::string folder);

// A POSIX locale name less its encoding, such as "en_GB" or "zh_TW"; "en_US" when none is set.
std::string SystemLanguage();
std::string_view Version();

// Without the program's name.
const std::vector<std::string>& CommandLine();
void SetCommandLine(std::vector<std::string> arguments);
bool HasArgument(std::string_view argument);

// The program ends after this frame.
void RequestQuit(bool quit = true);
bool QuitRequested();

// Opens a web address in the browser. Anything but http and https is logged and refused.
bool OpenAddress(const std::string& address);
// Copies a picture into the player's pictures folder.
bool AddToGallery(const std::string& file);
// The desktop has no share sheet: this shows the picture in the player's viewer, from where it can be sent on.
bool Share(const std::string& file, std::string_view subject);
// Replaces the desktop's opener of addresses and files, for tests. An empty function restores it.
void SetOpener(std::function<bool(const std::string& target)> opener);

}  // namespace engine::Os
