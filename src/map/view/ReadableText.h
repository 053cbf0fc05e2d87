// Text laid on a person's colour: dark ink or light paper, whichever stands out more from that colour.
#pragma once

#include "engine/core/Math.h"

namespace readable {

inline constexpr engine::Color INK = engine::Color::FromBytes(0x2b, 0x26, 0x22);
inline constexpr engine::Color PAPER = engine::Color::FromBytes(0xf3, 0xea, 0xd8);
// What text needs against its ground to be read with ease.
inline constexpr float ENOUGH_CONTRAST = 4.5f;

// 1 for the same colour, 21 for black on white; alpha is left out.
float ContrastRatio(engine::Color a, engine::Color b);
engine::Color TextOn(engine::Color ground);

}  // namespace readable
