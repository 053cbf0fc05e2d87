/*
 * Poses an open letter in its different looks: the title, the performance line by line, the whole
 * text, and what can lie over them, such as a blurred picture or a tutorial. Each test opens a
 * letter through a LetterReader, which drives the game it was built with, and reads as far as the
 * picture needs before adding any input or effect of its own.
 */
#include "dialog/TutorialManager.h"
#include "driver/LetterReader.h"
#include "engine/platform/Gamepad.h"
#include "gallery/Gallery.h"
#include "stage/Stage.h"

namespace {

class LetterGallery : public testing::TestWithParam<Controls> {
 protected:
  Gallery game{GetParam()};
  // Has to stay below game, which it is built from: members are constructed in the order of their
  // declaration.
  LetterReader reader{game};
};

TEST_P(LetterGallery, BothModes) {
  reader.Open("0001", "lw");
  game.Wait(1.5);
  game.Shoot("letter-title");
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

TEST_P(LetterGallery, AKeyword) {
  reader.Open("0003", "wzr");
  reader.ReadToTheEnd();
  // Only the pad moves before this picture; the mouse's run takes the text as it stands.
  if (game.UsesPad()) game.Press(engine::PadButton::DpadDown);
  game.Frames(2);
  game.Shoot("letter-keyword");
}

TEST_P(LetterGallery, TheRedLineToTheNextSide) {
  reader.Open("0048", "pi");
  reader.ReadToTheEnd();
  if (game.UsesPad()) {
    game.Press(engine::PadButton::RightShoulder);
  } else {
    // Both branches share one picture name, and Shoot keeps the files apart by adding "-pad" for
    // the pad.
    game.Click("CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/LinkRed");
  }
  game.Wait(0.6);
  game.Shoot("letter-red-line");
}

// A tutorial speaking over a page of the letter's text, and over the board.
TEST_P(LetterGallery, ATutorialOverTheText) {
  reader.Open("0001", "lw");
  reader.ReadToTheEnd();
  Tutorials().StartTutorialDirectly("TUTORIAL04");
  game.Wait(2);
  game.Shoot("letter-tutorial");
}

// The letters are written for every language; Chinese sets them in its own font, with its own line height.
TEST(LetterGalleryInChinese, BothModes) {
  // Naming the language here keeps GALLERY_LANGUAGE from choosing another.
  Gallery game{GameSetup{.fixture = "", .language = "cmn-Hans-CN"}};
  LetterReader reader{game};
  reader.Open("0002", "dh");
  for (int line = 0; line < 3; ++line) {
    reader.ReadOn();
    game.Wait(4);
    reader.ReadDialogs();
  }
  game.Shoot("letter-chinese-performance");
  reader.ReadToTheEnd();
  game.Shoot("letter-chinese-text");
}

// Covers LetterGallery alone; the Chinese test is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Controls, LetterGallery, testing::Values(Controls::Mouse, Controls::Pad),
                         testing::PrintToStringParamName());

}  // namespace
