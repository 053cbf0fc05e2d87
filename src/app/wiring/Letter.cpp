#include "app/Wiring.h"
#include "engine/scene/SceneLoader.h"
#include "letter/LetterLine.h"
#include "letter/LetterRankTag.h"
#include "letter/StateAllEndings.h"
#include "letter/StateEnding.h"
#include "letter/StateLetter2.h"

void WireLetter(Wiring& wiring) {
  engine::RegisterComponent<LetterLine>("LetterLine");
  engine::RegisterComponent<LetterRankTag>("LetterRankTag");
  wiring.AddScreen<StateLetter2>();
  wiring.AddScreen<StateEnding>();
  wiring.AddScreen<StateAllEndings>();
  wiring.routes.AddFor<StateAllEndings>({
      {"OnAllEndingsReadNext", &StateAllEndings::ReadNextSide},
      {"OnAllEndingsReturnToLetter", &StateAllEndings::OnReturnToLetter},
  });
  wiring.routes.AddFor<StateLetter2>({
      {"OnLetterPlay", &StateLetter2::OnPlay, NAMES_STATE},
      {"OnLetterReturnToHome", &StateLetter2::OnReturnToHome},
      {"OnLetterReadNext", &StateLetter2::ReadNextLetter},
      {"OnLetterGotoAllEndings", &StateLetter2::OnButtonAllEndings, {.logs_as = "OnLetterBack"}},
      {"OnLetterSwitchReadingMode", [](StateLetter2& letter) { letter.OnSwitchReadingMode(false); }},
  });
  // The letter and the endings browser scroll their letter alike; a move on the way out of either goes nowhere.
  wiring.routes.Add("OnLetterMoved", [](const engine::RouteCall& call) {
    if (auto* letter = Ui().GetIfCurrent<StateLetter2>()) {
      letter->OnLetterMoved(call.scroll_position);
    } else if (auto* endings = Ui().GetIfCurrent<StateAllEndings>()) {
      endings->OnLetterMoved(call.scroll_position);
    }
  });
  // Letters and endings both underline keywords; the screen that shows them decides.
  wiring.routes.Add("OnHyperlinkClicked",
                    [](const engine::RouteCall& call) { ReadingScreen::ClickHyperLink(call.arg); });
}
