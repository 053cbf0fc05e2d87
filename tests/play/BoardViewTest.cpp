#include "PlayDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/ScrollView.h"
#include "play/BoardView.h"

namespace {

// A scene with fewer slips than the letter has sentences still shows them all.
TEST(BoardViewPool, ALetterLongerThanThePoolGetsMoreSlips) {
  PlayDriver game;
  game.OpenBoard("0001");
  engine::Node& root = engine::Scene::Current().Root().Adopt(engine::BuildNode("SmallBoard", R"(
    <Canvas name="SmallBoard">
      <ScrollView name="ScrollView" anchor="fill">
        <Node name="SentenceArea" anchor="top-edge" pivot="top" size="0,1080">
          <Image name="ShadowButton" size="10,10" active="false"/>
          <Use document="play/Block" i="1"/>
          <Use document="play/Block" i="2"/>
          <Image name="Hand" size="10,10" active="false"/>
        </Node>
      </ScrollView>
    </Canvas>)"));
  engine::Node& area = root.Require("ScrollView/SentenceArea");
  BoardView view(area, root.Require<engine::ScrollView>("ScrollView"), area.Require("ShadowButton"),
                 area.Require("Hand"), {});
  Board board;
  board.Fill(Data(), Board::InitialOrder(Data(), 1), false);
  view.Bind(board, 1, "0001");
  int shown = 0;
  board.ForEach([&](BlockLogic& block, Board::Place) {
    const engine::Node* node = view.ViewNode(block);
    ASSERT_NE(node, nullptr) << block.SentenceID();
    shown += node->IsActive();
  });
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(area.FindTagged("sentence").size(), 4u);
}

}  // namespace
