#include "driver/LetterReader.h"
#include "gallery/Gallery.h"
#include "stage/Stage.h"

namespace {

class LetterGallery : public testing::TestWithParam<Controls> {
 protected:
  Gallery game{GetParam()};
  LetterReader reader{game};
};

TEST_P(LetterGallery, BothModes) {
  reader.Open("0001", "lw");
  for (int line = 0; line < 3; ++line) {
    reader.ReadOn();
    game.Wait(4);
  }
  game.Shoot("letter-performance");
  reader.ReadToTheEnd();
  game.Shoot("letter-text");
}

TEST_P(LetterGallery, ACgUnderABlur) {
  reader.Open("0001", "lw");
  reader.ReadOn();
  game.Wait(3);
  ::Stage& stage = reader.Letter().Effects();
  stage.PerformCg("ev_ferry", {0, 0}, 0.5f);
  stage.Blur(8, 0.5f);
  game.Wait(1.5);
  game.Shoot("letter-cg-blur");
}

INSTANTIATE_TEST_SUITE_P(Controls, LetterGallery, testing::Values(Controls::Mouse, Controls::Pad),
                         testing::PrintToStringParamName());

}  // namespace
