#include "letter/ReadingScreen.h"

#include "engine/core/Log.h"
#include "letter/ReadingLinks.h"
#include "shell/Game.h"

ReadingScreen::ReadingScreen(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
ReadingScreen::~ReadingScreen() = default;

bool ReadingScreen::IsBusy() const { return IsFading() || IsRedLineShowing(); }

void ReadingScreen::ClickHyperLink(const std::string& target) {
  const int state = Ui().CurrentState();
  auto* screen =
      state == STATE_LETTER || state == STATE_ENDING ? dynamic_cast<ReadingScreen*>(Ui().GetState(state)) : nullptr;
  if (!screen) return engine::LogError("ClickHyperLink at invalid time.");
  screen->HyperLinkClicked(true);
  screen->GotoDocumentsItem(target);
}

void ReadingScreen::ShowRedLine(bool show, UIManager::RedLineSource source) {
  const ReadingLinks& links = ReadingLinks::Current();
  if (links.show_red_line) return links.show_red_line(show, source);
  if (!show) return;
  const int state = Ui().CurrentState();
  if (auto* screen = dynamic_cast<ReadingScreen*>(Ui().GetState(state))) screen->ContinueWithoutRedLine(source);
}

bool ReadingScreen::IsRedLineShowing() {
  const ReadingLinks& links = ReadingLinks::Current();
  return links.is_red_line_showing && links.is_red_line_showing();
}
