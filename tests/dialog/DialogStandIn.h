// Watches the real dialog player: notes which dialogs start and lets the test close them, as a skip would.
#pragma once

#include <string>
#include <vector>

#include "dialog/DialogManager.h"
#include "engine/core/Ref.h"
#include "shell/Game.h"

class DialogStandIn : public engine::Tracked {
 public:
  // Call once the game has started, since the player is made afresh at each start-up.
  void Connect() {
    Dialogs().started.Connect(*this, [this](const std::string& id) {
      // A letter's own speech lines have no id; only scenes and tutorials are noted.
      if (!id.empty()) started.push_back(id);
    });
  }
  bool IsOpen() const { return Dialogs().IsInDialog(); }
  void Close() { Dialogs().OnSkip(); }

  std::vector<std::string> started;
};
