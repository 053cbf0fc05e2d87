/*
 * Checks that text on a coloured ground comes out as PAPER on dark colours and INK on light ones,
 * and that the chosen pair reaches ENOUGH_CONTRAST.
 */
#include <gtest/gtest.h>

#include "map/view/ReadableText.h"

namespace {

using engine::Color;

TEST(ReadableText, APersonsColourGetsWhicheverTextStandsOutFromIt) {
  struct Case {
    Color ground;
    Color expected;
  };
  const Case cases[] = {
      {Color::FromBytes(0x2a, 0x3a, 0x5c), readable::PAPER},  // dark blue
      {Color::FromBytes(0x4a, 0x3a, 0x1e), readable::PAPER},  // dark brown
      {Color::FromBytes(0x8b, 0x3f, 0x37), readable::PAPER},  // brick red
      {Color::FromBytes(0xe8, 0xc8, 0x6a), readable::INK},    // straw
      {Color::FromBytes(0xf3, 0xea, 0xd8), readable::INK},    // the paper itself
  };
  for (const Case& c : cases) {
    const Color text = readable::TextOn(c.ground);
    EXPECT_EQ(text, c.expected) << c.ground.r << "," << c.ground.g << "," << c.ground.b;
    EXPECT_GE(readable::ContrastRatio(text, c.ground), readable::ENOUGH_CONTRAST);
  }
  // Pins the scale of the ratio at its upper end: (1 + 0.05) / (0 + 0.05) = 21.
  EXPECT_NEAR(readable::ContrastRatio(engine::BLACK, engine::WHITE), 21, 0.01);
}

}  // namespace
