/*
 * Adds the story, final and help screens; only help gets routes here, with lambdas for left and
 * right because those methods take a fixed true.
 */
#include "app/Wiring.h"
#include "dialog/StateFinal.h"
#include "dialog/StateHelp.h"
#include "dialog/StateStory.h"

void WireMenus(Wiring& wiring) {
  wiring.AddScreen<StateStory>();
  wiring.AddScreen<StateFinal>();
  wiring.AddScreen<StateHelp>();
  wiring.routes.AddFor<StateHelp>({
      {"OnHelpLeftClicked", [](StateHelp& help) { help.OnClickLeft(true); }},
      {"OnHelpRightClicked", [](StateHelp& help) { help.OnClickRight(true); }},
      {"OnHelpReturnToPreviousState", &StateHelp::ReturnToPreviousState},
  });
}
