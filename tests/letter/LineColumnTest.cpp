#include <gtest/gtest.h>

#include <cmath>

#include "driver/GameDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "letter/LineColumn.h"
#include "markup/LetterParser.h"

namespace {

struct Case {
  const char* name;
  LineColumn::Style style;
  engine::Resolution size;
};

// How each kind of page stacks three one-row lines, the second ending a page: the first line stands 130 below the top,
// whatever the screen's shape, and the area below the last line keeps 130 more on a letter and the list of endings,
// and ends a paragraph gap short of the last line's room on an ending.
class ColumnLayout : public testing::TestWithParam<Case> {
 protected:
  ColumnLayout() {
    game.Settle();
    engine::Scene::Current().Root().Adopt(engine::BuildNode("ColumnLayout", R"(
      <Canvas name="ColumnLayout"><Node name="Area" anchor="top-edge" pivot="top" size="0,1080">
        <Text name="Line" size="1100,56" font-size="32"/>
      </Node></Canvas>)"));
  }

  GameDriver game{{.size = GetParam().size}};
};

TEST_P(ColumnLayout, LinesStandOnTheirColumnAndTheAreaEndsAsThePageDoes) {
  const Case& page = GetParam();
  engine::Node& area = game.Find("ColumnLayout/Area");
  LineColumn column(area.Require("Line"), page.style, 0);
  column.SetDefaultLineHeight(54);
  column.Load(Utility::ParseLetterContent("One[br]Two[ff][br]Three", {.use_advanced_mode = true}), false);
  ASSERT_EQ(column.Count(), 3);

  const float gap = column.LineHeight();
  const float row = std::floor(gap);
  const float ys[] = {-130, -130 - row, -130 - std::floor(2 * gap) - row};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(column.At(i).node->AnchoredPosition(), engine::Vec2(page.style.line_x, ys[i])) << "line " << i;
  }
  const float below = page.style.ending ? -gap : 130;
  EXPECT_FLOAT_EQ(column.AreaHeight(), 130 - 130 - ys[2] + row + below);
  EXPECT_FLOAT_EQ(area.Size().y, column.AreaHeight());
}

INSTANTIATE_TEST_SUITE_P(Pages, ColumnLayout,
                         testing::Values(Case{"Letter", {}, {1920, 1080}}, Case{"LetterWide", {}, {2520, 1080}},
                                         Case{"Ending", {.ending = true}, {1920, 1080}},
                                         Case{"EndingsList", {.line_x = 0}, {2520, 1080}}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
