// The map's pad handler: each button and stick of the pad goes to one of the map's operations.
#pragma once

#include "input/PadHandler.h"

class StateMenuLevel2;

class ConsoleInputHandlerStateMenuLevel2 : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateMenuLevel2(StateMenuLevel2& state);
};
