#include "app/Wiring.h"

void WirePlay(Wiring&) {}
