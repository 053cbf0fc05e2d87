/*
 * Wires the map screen and its routes, from the mailbox and zoom buttons to the pointer's clicks,
 * drags and wheel over the level area. The scroll position of the map does not come through here:
 * OnMenuLevelMoved is added in WireShell and goes to the game manager.
 */
#include "app/Wiring.h"
#include "map/StateMenuLevel2.h"

void WireMap(Wiring& wiring) {
  wiring.AddScreen<StateMenuLevel2>();
  using Map = StateMenuLevel2;
  // The rows for the level area are limited to the general controls, so the pointer does not work
  // the map under the pad, while zoom, mailbox and quick find stay open to both. OnMenuLevelBack
  // is the one row that does not name the current state when it fails.
  wiring.routes.AddFor<Map>({
      {"OnMenuLevelMailboxClicked", &Map::OnMailboxClicked, NAMES_STATE},
      {"OnMenuLevelZoomIn", &Map::OnMenuLevelZoomIn, NAMES_STATE},
      {"OnMenuLevelZoomOut", &Map::OnMenuLevelZoomOut, NAMES_STATE},
      {"OnMenuLevelAreaPointerClick", &Map::OnLevelAreaPointerClick, NAMES_STATE_GENERAL_ONLY},
      {"OnMenuLevelAreaInitializePotentialDrag", &Map::OnLevelAreaInitializePotentialDrag, NAMES_STATE_GENERAL_ONLY},
      {"OnMenuLevelAreaBeginDrag", &Map::OnLevelAreaBeginDrag, NAMES_STATE_GENERAL_ONLY},
      {"OnMenuLevelAreaDrag", &Map::OnLevelAreaDrag, NAMES_STATE_GENERAL_ONLY},
      {"OnMenuLevelAreaEndDrag", &Map::OnLevelAreaEndDrag, NAMES_STATE_GENERAL_ONLY},
      {"OnMenuLevelAreaScroll", [](Map& map, const engine::PointerEvent& event) { map.OnLevelAreaScroll(event); },
       NAMES_STATE_GENERAL_ONLY},
      // A click on the empty map with no pointer behind it, as a left click; the second also under the pad.
      {"OnMenuLevelAreaClick", [](Map& map) { map.OnLevelAreaClick(); }, NAMES_STATE_GENERAL_ONLY},
      {"OnMenuLevelNoZoom", [](Map& map) { map.OnLevelAreaClick(); }, NAMES_STATE},
      {"OnMenuLevelLeaveClicked", &Map::OnLeaveClicked, NAMES_STATE},
      {"OnMenuLevelLeaveHovered", &Map::OnLeaveHovered, NAMES_STATE},
      {"OnMenuLevelLeaveExit", &Map::OnLeaveExit, NAMES_STATE},
      {"OnMenuLevelGotoOptions", &Map::OpenSideMenu, NAMES_STATE},
      {"OnMenuLevelBack", &Map::OnBack, GENERAL_ONLY},
      {"OnMenuLevelBackOrCancelEndingSwitchingMode", &Map::OnBackOrCancelEndingSwitchingMode, NAMES_STATE_GENERAL_ONLY},
      {"OnMenuLevelQuickFind", &Map::QuickFind, NAMES_STATE},
      {"OnMenuLevelReturnToTitle", &Map::ReturnToTitle, NAMES_STATE},
  });
}
