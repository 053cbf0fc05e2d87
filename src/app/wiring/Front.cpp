#include "app/Wiring.h"
#include "front/StateDifficulty.h"
#include "front/StateLogo.h"
#include "front/StateOpening.h"
#include "front/StateStart.h"

void WireFront(Wiring& wiring) {
  wiring.AddScreen<StateOpening>();
  wiring.routes.AddFor<StateOpening>({{"OnOpeningClick", &StateOpening::OnClick, NAMES_STATE}});
  wiring.AddScreen<StateLogo>();
  wiring.routes.AddFor<StateLogo>({{"OnLogoClick", &StateLogo::OnClick, NAMES_STATE}});
  wiring.AddScreen<StateDifficulty>();
  wiring.routes.AddFor<StateDifficulty>({{"OnDifficultyQuitEvent", &StateDifficulty::OnQuit}});
  wiring.AddScreen<StateStart>();
  wiring.routes.AddFor<StateStart>({
      {"OnStartClickStart", &StateStart::OnStartClick},
      {"OnStartClickLoad", &StateStart::OnLoadClick},
      {"OnStartClickExtras", &StateStart::OnExtrasClick},
      {"OnStartClickOptions", &StateStart::OnOptionsClick},
      {"OnStartClickFacebook", &StateStart::OnFacebookClick},
      {"OnStartClickTwitter", &StateStart::OnTwitterClick},
      {"OnStartClickWeibo", &StateStart::OnWeiboClick},
      {"OnStartClickWeChat", &StateStart::OnWeChatClick},
      {"OnStartClickShopping", &StateStart::OnShoppingClick},
  });
}
