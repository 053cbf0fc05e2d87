// A scene with one text widget in it.
#pragma once

#include <gmock/gmock.h>

#include "engine/SystemFonts.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "support/LogWatch.h"
#include "text/TestStrings.h"

class TextStage : public testing::Test {
 protected:
  static constexpr int FONT_SIZE = 40;

  TextStage() {
    text.SetFont(&font);
    text.SetFontSize(FONT_SIZE);
    node.SetSizeDelta({2000, 500});
  }

  LogWatch log;
  TestStrings strings;
  // Declared before the scene and so destroyed after it, because the text is given a pointer to
  // this font.
  engine::Font font = MakeTestFont();
  engine::Scene scene;
  // Node and text belong to the scene, so these references must come after it.
  engine::Node& node = scene.Root().AddChild("Line");
  engine::Text& text = node.Add<engine::Text>();
};
