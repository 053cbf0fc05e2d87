/*
 * Holds one table of pad setups and steers the title menu with presses of the pad. Each row joins
 * a layout to a function that sets its flags in a GameConfig; the rows without flags do nothing
 * there. PrintTo and PadProfileName let GoogleTest show a row by its name in messages and test
 * names.
 */
#include "driver/PadPlay.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "driver/GameDriver.h"
#include "framework/GameConfig.h"
#include "shell/UIManager.h"

using Layout = VirtualPad::Layout;

void PrintTo(const PadProfile& profile, std::ostream* stream) { *stream << profile.name; }

std::string PadProfileName(const testing::TestParamInfo<PadProfile>& info) { return info.param.name; }

std::span<const PadProfile> PadProfiles() {
  // Static, so the span and the references from PadProfileNamed stay valid after the return.
  static const PadProfile PROFILES[] = {
      {"DesktopPlayStation", Layout::PlayStation, [](GameConfig&) {}, false, false},
      {"DesktopXbox", Layout::Xbox, [](GameConfig&) {}, true, true},
      {"HomeConsole", Layout::PlayStation, [](GameConfig& config) { config.CONSOLE_INPUT_TEST = true; }, false, false},
      {"Handheld", Layout::PlayStation,
       [](GameConfig& config) {
         config.CONSOLE_INPUT_TEST = true;
         config.PSV_UI_TEST = true;
       },
       false, true},
      {"Switch", Layout::Xbox,
       [](GameConfig& config) {
         config.PLATFORM = PlatformProfile::SWITCH;
         config.OKCANCEL_REVERT = true;
       },
       true, true},
  };
  return PROFILES;
}

const PadProfile& PadProfileNamed(std::string_view name) {
  const auto profiles = PadProfiles();
  const auto found = std::ranges::find(profiles, name, &PadProfile::name);
  if (found == profiles.end()) throw std::invalid_argument(std::string(name));
  return *found;
}

void SelectOnTitle(GameDriver& game, StateStart::Entry entry) {
  const StateStart& title = Ui().GetState<StateStart>();
  const auto& entries = title.MenuEntries();
  // The entry must be on the menu. The loop reads the live state again after each press and stops
  // at this index.
  const int index = static_cast<int>(std::ranges::find(entries, entry) - entries.begin());
  while (title.SelectedEntry() != index) game.Press(engine::PadButton::DpadDown);
}
