// In place of the dialog player: notes which dialogs start and lets the test close them, as a skip would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialog/ScreenLinks.h"

class DialogStandIn {
 public:
  // Call once the game has started, since start-up forgets every link.
  void Connect() {
    ScreenLinks::Current().start_dialog = [this](const std::string& id, std::function<void()> on_close) {
      started.push_back(id);
      on_close_ = std::move(on_close);
    };
  }
  bool IsOpen() const { return static_cast<bool>(on_close_); }
  void Close() {
    auto on_close = std::move(on_close_);
    on_close_ = nullptr;
    if (on_close) on_close();
  }

  std::vector<std::string> started;

 private:
  std::function<void()> on_close_;
};
