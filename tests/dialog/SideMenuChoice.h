// Choosing an entry of the side menu with the pad, as a player does.
#pragma once

#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

#include "dialog/SideMenuManager.h"
#include "dialog/SideMenuView.h"
#include "driver/GameDriver.h"

inline void FromTheSideMenu(GameDriver& game, std::string_view name) {
  const auto& entries = SideMenuView::ENTRIES;
  const int entry = static_cast<int>(std::ranges::find(entries, name) - std::begin(entries));
  game.Press(engine::PadButton::Start);
  game.WaitUntil("the side menu", [] { return SideMenu().IsShown(); });
  while (SideMenu().Armed() < entry) game.Press(engine::PadButton::DpadDown);
  ASSERT_EQ(SideMenu().Armed(), entry);
  game.Confirm();
}
