#include "app/Wiring.h"
#include "front/StateDifficulty.h"
#include "front/StateLogo.h"
#include "front/StateOpening.h"

void WireFront(Wiring& wiring) {
  wiring.AddScreen<StateOpening>();
  wiring.routes.AddFor<StateOpening>({{"OnOpeningClick", &StateOpening::OnClick, NAMES_STATE}});
  wiring.AddScreen<StateLogo>();
  wiring.routes.AddFor<StateLogo>({{"OnLogoClick", &StateLogo::OnClick, NAMES_STATE}});
  wiring.AddScreen<StateDifficulty>();
  wiring.routes.AddFor<StateDifficulty>({{"OnDifficultyQuitEvent", &StateDifficulty::OnQuit}});
}
