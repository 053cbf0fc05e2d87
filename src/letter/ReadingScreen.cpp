#include "letter/ReadingScreen.h"

#include "data/Catalogues.h"
#include "engine/core/Log.h"
#include "framework/Const.h"
#include "services/utility/Story.h"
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

bool ReadingScreen::NamesSide(const AchievementsData& achievement, std::string_view level_id, int side) {
  const std::string_view param = achievement.Param1;
  const size_t separator = param.find(CONST::LEVEL_ID_SIDE_SEPARATOR);
  if (separator == param.npos) return false;
  return param.substr(0, separator) == level_id && Utility::SuffixToSide(param.substr(separator + 1)) == side;
}
