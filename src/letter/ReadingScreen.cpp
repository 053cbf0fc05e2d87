#include "letter/ReadingScreen.h"

#include "engine/core/Log.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

ReadingScreen::ReadingScreen(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
ReadingScreen::~ReadingScreen() = default;

bool ReadingScreen::IsBusy() const { return IsFading() || Ui().IsRedLineShowing(); }

void ReadingScreen::ClickHyperLink(const std::string& target) {
  const int state = Ui().CurrentState();
  auto* screen =
      state == STATE_LETTER || state == STATE_ENDING ? dynamic_cast<ReadingScreen*>(Ui().GetState(state)) : nullptr;
  if (!screen) return engine::LogError("ClickHyperLink at invalid time.");
  screen->HyperLinkClicked(true);
  screen->GotoDocumentsItem(target);
}
