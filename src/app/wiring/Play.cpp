#include "app/Wiring.h"
#include "play/StatePlay.h"

void WirePlay(Wiring& wiring) {
  wiring.AddScreen<StatePlay>();
  wiring.routes.AddFor<StatePlay>({
      {"OnPlaySubmit", &StatePlay::OnSubmit},
      {"OnPlayReset", &StatePlay::OnReset},
      {"OnPlayRetry", &StatePlay::OnRetry},
      {"OnPlayHints", &StatePlay::OnHints, {.logs_as = "OnPlayRules"}},
      {"OnPlayMap", &StatePlay::OnMap},
      {"OnPlayGotoAllEndings", &StatePlay::OnButtonAllEndings},
      {"OnPlayReturnToLetter", &StatePlay::OnReturnToLetter},
      {"OnPlayReturnToLevelMenu", &StatePlay::OnReturnToLevelMenu},
      {"OnStatePlayEnumTest", &StatePlay::EnumTest},
      {"OnPlayShowNextUnknown", &StatePlay::OnShowNextUnknown},
      {"OnPlayShowNextKnown", &StatePlay::OnShowNextKnown},
      {"OnPlayReportMultiEnding", &StatePlay::OnReportMultiEnding},
      {"OnPlayReportZeroEnding", &StatePlay::OnReportZeroEnding},
      // Unlike the map's, these take the pointer under pad controls too: the mouse and a finger may carry a slip
      // there, and so drag and wheel the letter that holds it.
      {"OnAreaBeginDrag", &StatePlay::OnAreaBeginDrag, NAMES_STATE},
      {"OnAreaDrag", &StatePlay::OnAreaDrag, NAMES_STATE},
      {"OnAreaEndDrag", &StatePlay::OnAreaEndDrag, NAMES_STATE},
      {"OnAreaScroll", &StatePlay::OnAreaScroll, NAMES_STATE},
  });
}
