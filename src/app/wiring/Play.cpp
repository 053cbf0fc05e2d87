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
      // As on the map, the pointer's drags and wheel over the letter go unheard under pad controls, where the hand
      // and the right stick scroll it.
      {"OnAreaBeginDrag", &StatePlay::OnAreaBeginDrag, NAMES_STATE_GENERAL_ONLY},
      {"OnAreaDrag", &StatePlay::OnAreaDrag, NAMES_STATE_GENERAL_ONLY},
      {"OnAreaEndDrag", &StatePlay::OnAreaEndDrag, NAMES_STATE_GENERAL_ONLY},
      {"OnAreaScroll", &StatePlay::OnAreaScroll, NAMES_STATE_GENERAL_ONLY},
  });
}
