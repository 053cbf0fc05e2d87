#include "app/Wiring.h"
#include "extras/StateExtras.h"

void WireExtras(Wiring& wiring) {
  wiring.AddScreen<StateExtras>();
  wiring.routes.AddFor<StateExtras>({
      {"OnExtrasReturnToPreviousState", &StateExtras::ReturnToPreviousState},
  });
}
