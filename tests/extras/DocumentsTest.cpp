/*
 * Checks the documents screen both as a browsable list and as a single document opened by a link.
 * Tests enter it through the extras hub, directly, or by setting an item and a mode on Documents()
 * while a letter state is current; leaving must lead back to the extras or to the letter,
 * whichever came before. An unlocked document counts as new in Save() until it is read, so tests
 * unlock first and query that mark after showing it.
 */
#include <gmock/gmock.h>

#include "data/DataManager.h"
#include "driver/GameDriver.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "extras/StateDocuments.h"
#include "extras/StateExtras.h"
#include "extras/documents/DocumentsItem.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/AssetBundleManager.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

StateDocuments& Documents() { return Ui().GetState<StateDocuments>(); }

// row counts from 0 at the top of the page on show, not through the whole list. The name is read
// from the tree at the time of the call, so build the path again after a page turn.
std::string RowPath(int row) {
  return "CanvasDocuments/Mode1/CanvasChild/DocumentsArea/DocumentsAnchor/" +
         Documents().Find("Mode1/CanvasChild/DocumentsArea/DocumentsAnchor").Child(row).Name();
}

// Keeps itself drawn under the documents, as the letter does when a link opens one of them over it.
class LetterStandIn : public StateBase {
 public:
  static constexpr int ID = UIManager::STATE_LETTER;
  using StateBase::StateBase;

  static LetterStandIn& Add() {
    // The canvas goes in first, inactive, so that it is there when the state of the same name is
    // initialised.
    Scene::Current().Root().Adopt(BuildNode("LetterStandIn", "<Canvas name='LetterStandIn' active='false'/>"));
    Ui().Register(ID, std::make_unique<LetterStandIn>("LetterStandIn")).Init();
    return Ui().GetState<LetterStandIn>();
  }
  void EnterState() override {
    StateBase::EnterState();
    Hide(false, EFFECT_NONE);
  }
  float LeaveState() override {
    StateBase::LeaveState();
    // Fades out for the browsable list but stays drawn beneath a single document. FADE_TIME is
    // returned in both cases.
    if (Ui().GetState<StateDocuments>().IsBrowsing()) Hide(true, EFFECT_FADE);
    return FADE_TIME;
  }
};

class DocumentsBy : public testing::TestWithParam<Controls> {
 protected:
  // Runs after game is constructed, though letter is declared before it, so the scene and Ui() are
  // there for Add() to use. Ui() holds the state; letter merely points at it.
  DocumentsBy() { letter = &LetterStandIn::Add(); }
  void Back() {
    if (game.UsesPad()) {
      game.Cancel();
    } else {
      game.Click("CanvasDocuments/Mode1/General/Back");
    }
  }
  // What a keyword link in a letter does.
  void FollowLink(const char* id, const char* mode) {
    game.GoTo(UIManager::STATE_LETTER);
    // Item and mode are set before the state changes, because the letter's LeaveState asks
    // IsBrowsing() to choose between fading and staying. The flag raised here must be down again
    // once the letter is back, which the link tests check.
    letter->HyperLinkClicked(true);
    Documents().SetItemId(id);
    Documents().SetMode(mode);
    game.GoTo(UIManager::STATE_DOCUMENTS);
  }

  std::string diary;
  StateBase* letter = nullptr;
  GameDriver game{{.controls = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(, DocumentsBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(DocumentsBy, TheHubOpensTheFirstUnlockedDocumentAndTheCursorReadsTheNext) {
  // The two are neighbours in the list, with TIDE_CLOCK in row 2, so a single step down leads from
  // one to the other.
  Save().UnlockDocumentsItem("LIFEBOAT");
  Save().UnlockDocumentsItem("TIDE_CLOCK");
  game.GoTo(UIManager::STATE_EXTRAS);
  if (game.UsesPad()) {
    game.Press(PadButton::DpadRight);
    game.Confirm();
  } else {
    game.Pick("CanvasExtras/CanvasChild/ButtonsArea/Documents");
  }
  game.WaitForState(UIManager::STATE_DOCUMENTS);
  EXPECT_TRUE(Documents().IsBrowsing());
  EXPECT_EQ(Documents().ItemId(), "LIFEBOAT") << "the first unlocked, not the first";
  EXPECT_FALSE(Save().CheckDocumentsItemNew("LIFEBOAT")) << "one page is read as soon as it shows";
  const auto& rows = Documents().Find("Mode1/CanvasChild/OverlayArea");
  EXPECT_FALSE(rows.Child(0).Require<DocumentsItem>().IsNew()) << "and its row says so";
  EXPECT_TRUE(Save().CheckDocumentsItemNew("TIDE_CLOCK"));
  if (game.UsesPad()) {
    game.Press(PadButton::DpadDown);
  } else {
    game.MoveTo(RowPath(2));
    game.Click(RowPath(2));
  }
  EXPECT_EQ(Documents().ItemId(), "TIDE_CLOCK");
  EXPECT_FALSE(Save().CheckDocumentsItemNew("TIDE_CLOCK"));
  Back();
  game.WaitForState(UIManager::STATE_EXTRAS);
}

TEST_P(DocumentsBy, ALinkInPerformanceShowsOneDocumentThatAnyClickCloses) {
  Save().UnlockDocumentsItem("CAUSEWAY");
  FollowLink("CAUSEWAY", StateDocuments::MODE_SINGLE);
  EXPECT_FALSE(Documents().IsBrowsing());
  EXPECT_EQ(Documents().ItemId(), "CAUSEWAY");
  EXPECT_FALSE(game.IsShown("CanvasDocuments/Mode1"));
  if (game.UsesPad()) {
    game.Press(PadButton::DpadDown);
    EXPECT_EQ(Documents().ItemId(), "CAUSEWAY") << "no list to move in";
    game.Cancel();
  } else {
    game.Click(Vec2{200, 200});
  }
  game.WaitForState(UIManager::STATE_LETTER);
  EXPECT_FALSE(letter->IsHyperLinkClicked());
}

TEST_P(DocumentsBy, ALinkInTheTextOpensTheListAtItsDocument) {
  // Unlocked as well, so that the list has another document it could open at; landing on
  // TIDE_CLOCK then shows that the id from the link was used.
  Save().UnlockDocumentsItem("CAUSEWAY");
  Save().UnlockDocumentsItem("TIDE_CLOCK");
  FollowLink("TIDE_CLOCK", StateDocuments::MODE_BROWSER);
  EXPECT_EQ(Documents().ItemId(), "TIDE_CLOCK");
  Back();
  game.WaitForState(UIManager::STATE_LETTER);
  EXPECT_FALSE(letter->IsHyperLinkClicked());
  EXPECT_EQ(Documents().ItemId(), "") << "forgotten on leaving";
}

TEST_P(DocumentsBy, WithNothingUnlockedTheListShowsNoDocumentAndBackWorks) {
  SmallScreen<UIManager::STATE_EXTRAS>::Add(diary);
  // Going to the extras first gives Back a state to return to. The mode is then set by hand, as
  // the hub's button is not used here.
  game.GoTo(UIManager::STATE_EXTRAS);
  Documents().SetMode(StateDocuments::MODE_BROWSER);
  game.GoTo(UIManager::STATE_DOCUMENTS);
  EXPECT_EQ(Documents().ItemId(), "");
  EXPECT_EQ(Documents().Pages().Page(), 0);
  if (game.UsesPad()) {
    // Steps and page turns alike must do nothing when no row can be read; checking inside the loop
    // catches the first button that moves something.
    for (const PadButton button : {PadButton::DpadDown, PadButton::DpadRight, PadButton::RightShoulder}) {
      game.Press(button);
      EXPECT_EQ(Documents().ItemId(), "") << "nothing to move to";
      EXPECT_EQ(Documents().Pages().Page(), 0);
    }
  } else {
    game.Click(RowPath(0));
    EXPECT_EQ(Documents().ItemId(), "") << "a locked row reads nothing";
  }
  Back();
  game.WaitForState(UIManager::STATE_EXTRAS);
}

// On the shipped story, whose dictionary runs to a second page.
class AllDocumentsBy : public testing::TestWithParam<Controls> {
 protected:
  AllDocumentsBy() {
    for (const std::string& id : StoryData().GetDocumentsItems()) Save().UnlockDocumentsItem(id);
    game.GoTo(UIManager::STATE_DOCUMENTS);
  }

  GameDriver game{{.controls = GetParam(), .fixture = ""}};
};
INSTANTIATE_TEST_SUITE_P(, AllDocumentsBy, testing::Values(Controls::Mouse, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(AllDocumentsBy, EveryDocumentIsReadInTurnAndThePagesTurnToBothEnds) {
  const int count = Documents().Pages().ItemCount();
  ASSERT_EQ(Documents().Pages().PageCount(), 2);
  // Begins at 1, since opening the screen has already read document 0. The pad runs on to the next
  // page by itself, while the pointer has to click PageDown at multiples of the page size: item
  // DOCUMENTS_ITEM_PER_PAGE is row 0 of page 1.
  for (int i = 1; i < count; ++i) {
    if (game.UsesPad()) {
      game.Press(PadButton::DpadDown);
    } else {
      if (i % StateDocuments::DOCUMENTS_ITEM_PER_PAGE == 0) game.Click("CanvasDocuments/Mode1/General/PageDown");
      game.MoveTo(RowPath(i % StateDocuments::DOCUMENTS_ITEM_PER_PAGE));
      game.Click(RowPath(i % StateDocuments::DOCUMENTS_ITEM_PER_PAGE));
    }
  }
  EXPECT_EQ(Documents().Pages().Page(), 1);
  for (const std::string& id : StoryData().GetDocumentsItems()) {
    EXPECT_FALSE(Save().CheckDocumentsItemNew(id)) << id << " was read";
  }
  const auto back = [&] {
    if (game.UsesPad()) {
      game.Press(PadButton::LeftShoulder);
    } else {
      game.Click("CanvasDocuments/Mode1/General/PageUp");
    }
  };
  back();
  EXPECT_EQ(Documents().Pages().Page(), 0);
  back();
  EXPECT_EQ(Documents().Pages().Page(), 0) << "no page before the first";
}

TEST(Documents, ADocumentsPictureShowsInTheMiddleOfThePane) {
  GameDriver game({.fixture = ""});
  Save().UnlockDocumentsItem("HERON");
  game.GoTo(UIManager::STATE_DOCUMENTS);
  ASSERT_EQ(Documents().ItemId(), "HERON");
  const auto& line = Documents().Find<Text>("Mode1/CanvasChild/ContentArea/ContentLine");
  // Ends the test here when there is no material, as the next check dereferences it.
  ASSERT_NE(line.GetMaterial(), nullptr) << "a picture needs a material to be drawn with";
  EXPECT_EQ(line.GetMaterial()->GetTexture("_IconTex"),
            Bundles().LoadAsset<Texture>("ui-dictionary.bundle", "doc_heron"));
  EXPECT_EQ(line.Alignment(), TextAlignment::UpperCenter);
}

TEST(Documents, PagesTurnToBothEndsAndEmptyRowsHoldNothing) {
  GameDriver game({.fixture = ""});
  Save().UnlockDocumentsItem("CAUSEWAY");
  game.GoTo(UIManager::STATE_DOCUMENTS);
  ASSERT_EQ(Documents().Pages().PageCount(), 2);
  // Remembered before any paging, as neither turning pages nor clicking an empty row may change
  // what is being read.
  const std::string read = Documents().ItemId();
  game.Click("CanvasDocuments/Mode1/General/PageDown");
  EXPECT_EQ(Documents().Pages().Page(), 1);
  game.Click("CanvasDocuments/Mode1/General/PageDown");
  EXPECT_EQ(Documents().Pages().Page(), 1);
  // Page 1 is still showing. It has no document for child 7, so the row stays in the tree but must
  // carry no index.
  const auto& last_row = Documents().Find("Mode1/CanvasChild/DocumentsArea/DocumentsAnchor").Child(7);
  EXPECT_EQ(last_row.Require<DocumentsItem>().Index(), StateDocuments::NONE);
  EXPECT_EQ(last_row.Require<DocumentsItem>().ItemStatus(), DocumentsItemStatus::Empty);
  game.Click("CanvasDocuments/Mode1/CanvasChild/DocumentsArea/DocumentsAnchor/" + last_row.Name());
  EXPECT_EQ(Documents().ItemId(), read) << "an empty row reads nothing";
  game.MoveTo(Vec2{400, 540});
  // A wheel turn of 1 goes back: from page 1 to page 0, and then no further.
  game.Wheel(1);
  EXPECT_EQ(Documents().Pages().Page(), 0);
  game.Wheel(1);
  EXPECT_EQ(Documents().Pages().Page(), 0);
}

}  // namespace
