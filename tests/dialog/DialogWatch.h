// Watches the real dialog player: notes which dialogs start and lets the test close them, as a skip would.
#pragma once

#include <string>
#include <vector>

#include "dialog/DialogManager.h"
#include "engine/core/Ref.h"
#include "shell/Game.h"
#include "support/Driver.h"

class DialogWatch : public engine::Tracked {
 public:
  // Call once the game has started, since the player is made afresh at each start-up.
  void Connect() {
    Dialogs().started.Connect(*this, [this](const std::string& id) {
      // A letter's own speech lines have no id; only scenes and tutorials are noted.
      if (!id.empty()) started.push_back(id);
    });
  }
  static bool IsOpen() { return Dialogs().IsInDialog(); }
  static void Close() { Dialogs().OnSkip(); }
  // Closes whatever opens, as a player who skips the tutorials, until the pointer reaches the screen again.
  static void SkipAll(Driver& driver) {
    if (!IsOpen()) return;
    while (IsOpen()) {
      Close();
      driver.Frames(2);
    }
    driver.Wait(DialogManager::CANVAS_LINGER);
  }

  std::vector<std::string> started;
};
