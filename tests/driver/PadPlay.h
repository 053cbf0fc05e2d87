// The builds that are played with a pad, and the pad's way through menus that many tests walk.
#pragma once

#include <gtest/gtest.h>

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "front/StateStart.h"
#include "support/VirtualPad.h"

class GameDriver;
struct GameConfig;

struct PadProfile {
  const char* name;
  VirtualPad::Layout pad;
  void (*configure)(GameConfig&);
  // Whether confirm lies on the lower face button there.
  bool swapped;
  // Whether the select button opens the map's mailbox: where the touch pad is not there for it.
  bool select_opens_mailbox;
};

void PrintTo(const PadProfile& profile, std::ostream* stream);
std::string PadProfileName(const testing::TestParamInfo<PadProfile>& info);

// The desktop with either pad, the home console, the handheld and the Switch.
std::span<const PadProfile> PadProfiles();
const PadProfile& PadProfileNamed(std::string_view name);

// Steps down the title's menu to that entry.
void SelectOnTitle(GameDriver& game, StateStart::Entry entry);
