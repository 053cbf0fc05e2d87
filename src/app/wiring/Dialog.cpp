#include "app/Wiring.h"

void WireDialog(Wiring&) {}
