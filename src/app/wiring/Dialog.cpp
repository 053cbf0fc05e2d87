#include "app/Wiring.h"
#include "dialog/StateLoadGameData.h"

void WireDialog(Wiring& wiring) { wiring.AddScreen<StateLoadGameData>(); }
