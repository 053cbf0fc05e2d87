/*
 * Builds small node trees from XML strings and steps them frame by frame to check component
 * lifetime, rectangles, cloning, document expansion, error messages and reloading. Probe appends a
 * word to story from its lifecycle callbacks, so comparing one string checks both which callbacks
 * ran and in what order. The fixture registers Probe and the named documents first, because the
 * XML in the tests refers to them.
 */
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/scene/Attributes.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;
using testing::HasSubstr;

namespace {

// Outlives each test, so the fixture's constructor clears it; std::exchange reads it and empties
// it for the next stage.
std::string story;

struct Probe : Component {
  void Load(const Attributes& attributes) override {
    attributes.Read("target", target);
    attributes.Read("color", color);
  }
  void Remap(const CloneMap& map) override { map.Remap(target); }
  void OnCreated() override { story += "created "; }
  void OnEnabled() override { story += "on "; }
  void OnDisabled() override { story += "off "; }
  void OnStart() override { story += "start "; }
  void Update() override { story += "update "; }
  void OnDestroyed() override { story += "destroyed "; }

  Ref<Node> target;
  Color color;
};

class SceneTree : public testing::Test {
 protected:
  SceneTree() {
    story.clear();
    Time::UseFakeClock();
    RegisterComponent<Probe>("Probe");
    // A name not listed yields nullopt; loop refers to itself, which the malformed-scene test
    // relies on.
    SetSceneDocuments([](std::string_view name) -> std::optional<std::string> {
      if (name == "theme")
        return R"(<Theme><Color name="wax" value="#ff0000"/><Style name="hot" color="wax/0.5"/></Theme>)";
      if (name == "row") return R"(<Template label="none"><Node size="10,10"><Node name="{label}"/></Node></Template>)";
      if (name == "loop") return R"(<Use document="loop"/>)";
      return std::nullopt;
    });
  }
  ~SceneTree() override { SetSceneDocuments({}); }

  Node& Add(std::string_view xml) { return scene.Root().Adopt(BuildNode("test.xml", xml)); }
  void Frame() {
    Time::BeginFrame();
    scene.RunFrame();
  }

  Scene scene;
};

TEST_F(SceneTree, AComponentLivesOnlyWhileEnabledUnderActiveNodes) {
  Node& outer = Add(R"(<Node name="Outer" active="false"><Probe name="Inner"/></Node>)");
  const Ref<Probe> probe = scene.Find<Probe>("Inner");
  Frame();
  // Created although its parent is inactive, but neither enabled nor started.
  EXPECT_EQ(std::exchange(story, {}), "created ");
  outer.SetActive(true);
  Frame();
  probe->SetEnabled(false);
  Frame();
  EXPECT_EQ(std::exchange(story, {}), "on start update off ");
  probe->SetEnabled(true);
  // Destruction is deferred: the reference still holds here, and the coming frame gives one more
  // update before off and destroyed. There is no second start, since that comes once in a
  // component's life.
  outer.Destroy();
  EXPECT_TRUE(probe);
  Frame();
  EXPECT_EQ(story, "on update off destroyed ");
  EXPECT_FALSE(probe);
}

TEST_F(SceneTree, RectanglesFollowAnchorsPivotsAndTransforms) {
  Node& panel =
      Add(R"(<Node name="Panel" anchor="bottom-left" pivot="bottom-left" pos="100,50" size="400,200" scale="2">
                         <Node name="Strip" anchor="top-edge" pivot="top" size="-40,30"/></Node>)");
  Node& strip = panel.Require("Strip");
  // The panel covers x 100 to 900 and y 50 to 450 at scale 2. The strip is 400 - 40 = 360 wide, so
  // locally it spans x 20 to 380 and y 170 to 200; doubled and shifted by the panel's corner, that
  // gives these numbers.
  EXPECT_EQ(strip.WorldRect(), (Rect{{140, 390}, {860, 450}}));
  panel.SetWidth(600);
  EXPECT_EQ(strip.Size(), Vec2(560, 30));

  const Rect before = strip.WorldRect();
  strip.SetParentInPlace(scene.Root());
  EXPECT_EQ(strip.WorldRect(), before);

  panel.SetRotation(90);
  // The point lies 20 above the pivot at (100, 50); undoing the quarter turn gives (20, 0), and
  // undoing the scale of 2 gives (10, 0).
  EXPECT_LT(Length(panel.WorldToLocal({100, 70}) - Vec2{10, 0}), 1e-3);
}

TEST_F(SceneTree, ACloneKeepsInnerReferencesInsideAndOuterOnesOutside) {
  Node& top = Add(R"(<Node name="Top"><Node name="Far"/>
                       <Probe name="Card" target="Near"><Probe name="Near" target="../../Far"/></Probe></Node>)");
  Node& clone = top.Instantiate(top.Require("Card"));
  // Near lies inside the copied subtree, so the copy points at its own Near; Far lies outside it
  // and stays shared with the original.
  EXPECT_EQ(clone.Get<Probe>()->target, clone.Find("Near"));
  EXPECT_EQ(clone.Find<Probe>("Near")->target, top.Find("Far"));
}

TEST_F(SceneTree, DocumentsRepeatsAndStylesAreExpanded) {
  Node& list = Add(R"(<Probe name="List" style="hot"><Repeat count="3" from="1" step="0,-20">
                        <Use document="row" name="Row{i}" label="Label{i}" pos="5,0"/></Repeat></Probe>)");
  EXPECT_EQ(list.Get<Probe>()->color, (Color{1, 0, 0, 0.5f}));
  // The index runs 1, 2, 3, and the third copy is moved by two steps: (5, 0) + 2 * (0, -20) = (5,
  // -40).
  EXPECT_EQ(list.Require("Row3/Label3").Parent()->AnchoredPosition(), Vec2(5, -40));
}

TEST_F(SceneTree, AMalformedSceneNamesItsFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"<Node name='A'>\n<Node name='B'>\n</Nod>", "test.xml:3"},
      {"<Node name='A'>\n<Prob/></Node>", "test.xml:2: <Prob>: there is no such component"},
      {"<Node name='A'>\n\n<Probe colour='wax'/></Node>", "test.xml:3: <Probe>: unknown attribute \"colour\""},
      {"<Node name='A' size='1,2,3'/>", "size=\"1,2,3\": expected 2 numbers"},
      {"<Probe name='A' target='Nowhere'/>", "\"Nowhere\" leads to nothing"},
      {"<Use document='loop'/>", "loop.xml:1: <Use>: the document uses itself"},
  };
  for (const auto& [xml, message] : cases) {
    EXPECT_THAT([&] { Add(xml); }, testing::ThrowsMessage<FatalError>(HasSubstr(message))) << xml;
  }
}

TEST_F(SceneTree, AReloadKeepsOnlyTheHolderAndEndsTimers) {
  scene.Load([](Node& root) { root.AddChild("Built"); });
  const Ref<Node> first = scene.Find("Built");
  const Ref<Node> holder = &scene.Root().AddChild("Holder");
  scene.KeepOnReload(*holder);
  After(*holder, 0.02, [] { story = "fired"; });

  scene.ReloadAtFrameEnd();
  EXPECT_TRUE(first);
  for (int i = 0; i < 3; ++i) Frame();
  // The loader has built a new node of the same name, but a reference to the old one does not
  // carry over to it.
  EXPECT_FALSE(first);
  EXPECT_TRUE(holder);
  EXPECT_TRUE(scene.Find("Built"));
  EXPECT_EQ(story, "");
}

}  // namespace
