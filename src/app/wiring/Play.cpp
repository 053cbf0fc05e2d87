#include "app/Wiring.h"
#include "play/StatePlay.h"

void WirePlay(Wiring& wiring) {
  wiring.AddScreen<StatePlay>();
  wiring.routes.AddFor<StatePlay>({
      {"OnPlaySubmit", &StatePlay::OnSubmit, GENERAL_ONLY},
      {"OnPlayReset", &StatePlay::OnReset, GENERAL_ONLY},
      {"OnPlayRetry", &StatePlay::OnRetry, GENERAL_ONLY},
      {"OnPlayHints", &StatePlay::OnHints, {.general_controls_only = true, .logs_as = "OnPlayRules"}},
      {"OnPlayMap", &StatePlay::OnMap, GENERAL_ONLY},
      {"OnPlayGotoAllEndings", &StatePlay::OnButtonAllEndings, GENERAL_ONLY},
      {"OnPlayReturnToLetter", &StatePlay::OnReturnToLetter, GENERAL_ONLY},
      {"OnPlayReturnToLevelMenu", &StatePlay::OnReturnToLevelMenu, GENERAL_ONLY},
      {"OnStatePlayEnumTest", &StatePlay::EnumTest},
      {"OnPlayShowNextUnknown", &StatePlay::OnShowNextUnknown},
      {"OnPlayShowNextKnown", &StatePlay::OnShowNextKnown},
      {"OnPlayReportMultiEnding", &StatePlay::OnReportMultiEnding},
      {"OnPlayReportZeroEnding", &StatePlay::OnReportZeroEnding},
  });
}
