/*
 * Builds a bar with two hints, one from the shared template and one by hand, and checks label
 * width, icon size and visibility in an English and a French game.
 */
#include <gmock/gmock.h>

#include "driver/GameDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "shell/Controls.h"

using namespace engine;

namespace {

// One hint made from the shared template, and one that has no separator.
constexpr char BAR[] = R"(<Canvas name="Tips">
  <Use document="widgets/ConsoleTip" tip="Confirm"/>
  <Image name="Back" size="48,48"/>
  <Text name="BackText" size="120,60"/>
</Canvas>)";

TEST(ConsoleTip, EnglishLabelsHaveALittleMoreRoomAndTheSeparatorIsOptional) {
  for (const std::string language : {"eng-Latn-US", "fra-Fren-FR"}) {
    // The driver lives inside the loop, so each language gets a freshly started game.
    GameDriver game({.controls = Controls::Pad, .fixture = "", .language = language});
    Scene::Current().Root().Adopt(BuildNode("Tips", BAR));
    const Node& bar = Scene::Current().Require("Tips");
    ConsoleTip confirm(bar, "Confirm");
    ConsoleTip back(bar, "Back");
    confirm.SetContent("confirm", "ABR");
    back.SetContent("back", "ABD");

    Text& label = bar.Require<Text>("ConfirmText");
    const float extra = language == "eng-Latn-US" ? 7 : 0;
    // The label is sized to its text, and English adds 7 units to that width.
    EXPECT_FLOAT_EQ(label.GetNode().Size().x, label.PreferredWidth() + extra) << language;
    EXPECT_GT(bar.Require("Confirm").Size().x, 0) << "the icon takes its sprite's size";

    confirm.SetSeparatorActive(false);
    EXPECT_FALSE(bar.Require("ConfirmSeparator").IsActive());
    // This hint has no separator node, so the call must pass quietly; the hiding that follows must
    // still reach its label.
    back.SetSeparatorActive(true);
    back.SetActive(false);
    EXPECT_FALSE(back.IsActive());
    EXPECT_FALSE(bar.Require("BackText").IsActive());
  }
}

}  // namespace
