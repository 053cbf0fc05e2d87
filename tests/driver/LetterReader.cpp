#include "driver/LetterReader.h"

#include "dialog/DialogManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "letter/LineColumn.h"
#include "markup/LetterParser.h"
#include "save/SaveData.h"

namespace {

// Below the text and clear of the bookmarks, where a click can only mean "read on": a share of the page's height.
constexpr float PAGE_POINT_HEIGHT = 0.18f;
constexpr std::string_view HIDDEN = "<color=#00000000>";

}  // namespace

void LetterReader::Open(const std::string& level_id, const std::string& name_code) {
  game_.Settle();
  // As the map would have done when the letter arrived.
  LiveSave().SetLock(level_id, false);
  Ui().SelectLetter(level_id, name_code);
  game_.WaitForState(StateIds::STATE_LETTER);
  // A tutorial may speak first; the letter begins once it has been read.
  game_.Frames(2);
  ReadDialogs();
}

void LetterReader::ReadDialogs() {
  game_.WaitUntil("the dialog read", [this] {
    if (!Dialogs().IsInDialog()) return true;
    ReadOn();
    game_.Frames(6);
    return false;
  });
  // Until its canvas, which lingers as the box fades, no longer takes the pointer.
  game_.Wait(DialogManager::CANVAS_LINGER + 2 * GameDriver::FRAME);
}

void LetterReader::ReadOn() {
  if (game_.UsesPad()) {
    game_.Confirm();
  } else {
    game_.UseTouch(game_.GetControls() == Controls::Touch);
    const engine::Rect page = game_.Find("CanvasLetter2/BaseAnchor/CanvasChild/ScrollView").WorldRect();
    game_.Click(engine::Vec2{page.Center().x, page.min.y + PAGE_POINT_HEIGHT * page.Height()});
  }
}

bool LetterReader::IsLaidOut() const {
  return Letter().GetReadingMode() == StateLetter2::MODE_TEXT && !Letter().IsFading() && !Ui().IsChangingState();
}

void LetterReader::ReadToTheEnd(double limit_seconds) {
  game_.WaitUntil(
      "the letter read to its end",
      [this] {
        if (IsLaidOut() && Letter().GetStage() != StateLetter2::STAGE_UNREAD) return true;
        if (Letter().Flow().IsReady() && !Letter().IsFading()) ReadOn();
        game_.Frames(6);
        return false;
      },
      limit_seconds);
  game_.Settle();
  ReadDialogs();
  game_.Settle();
}

std::string LetterReader::ShownText() const {
  std::string shown;
  const LineColumn& column = Letter().Column();
  for (int i = 0; i < column.Count(); ++i) {
    if (!column.IsShown(i)) continue;
    // What is still to come stands there invisible, so that nothing moves as it appears.
    const std::string& text = column.At(i).text->GetText();
    const std::string seen = Utility::HideText(text.substr(0, text.find(HIDDEN)));
    if (seen.empty()) continue;
    if (!shown.empty()) shown += ' ';
    shown += seen;
  }
  return shown;
}
