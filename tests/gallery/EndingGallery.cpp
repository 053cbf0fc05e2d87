/*
 * Poses the ending screens for mouse and pad, each from a submission written straight into the
 * live save instead of a played letter. A test adds the submission to the history, completes that
 * entry and marks the sides read, gives the level to the state, and only then changes to the
 * state. Submit does the save's part for letter 0006; the test on 0022 writes its own.
 */
#include "dialog/DialogManager.h"
#include "engine/platform/Gamepad.h"
#include "gallery/Gallery.h"
#include "letter/LetterRankTag.h"
#include "letter/StateAllEndings.h"
#include "letter/StateEnding.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

constexpr const char* PAGE = "CanvasEnding/BaseAnchor/CanvasChild/Page";

class EndingGallery : public testing::TestWithParam<Controls> {
 protected:
  // The rain letter, after a submission that reached B on the left and S on the right.
  void Submit() {
    game.Settle();
    // One inner list for each side, in the order of the endings in the next call: the L lines go
    // with B1, the R lines with S1. The last argument there matches the number of sides, 2 here
    // and 1 for the single side of 0022.
    const Arrangement sentences{{{"L1", "L2", "L3", "L4_2", "aL2_1"}, {"R1", "R2", "R3", "R4_1", "aR1_1"}}};
    LiveSave().AddToHistory("0006", SequenceSave::ConvertToSequenceSave(sentences, {"B1", "S1"}, 2));
    LiveSave().SetLastRankChecked("0006", false);
    // Changes the entry just added, so this has to come after AddToHistory.
    LiveSave().GetLastHistory("0006")->rep_ = {1, 3, 0};
    LiveSave().SetLetterRead("0006", 0);
    LiveSave().SetLetterRead("0006", 1);
  }

  Gallery game{GetParam()};
};

TEST_P(EndingGallery, AnEnding) {
  Submit();
  Ui().GetState<StateEnding>().SetLevelID("0006", 0);
  Ui().ChangeState(StateIds::STATE_ENDING);
  game.WaitForState(StateIds::STATE_ENDING);
  game.Wait(3);
  if (game.UsesPad()) {
    game.Confirm();
  } else {
    game.Click(PAGE);
  }
  game.Wait(4);
  game.Shoot("ending");
}

// The clock mender's letter, ended at A: the heron's word on it comes in the speech box over the ending's lines.
TEST_P(EndingGallery, TheHeronSpeaksOverAnEnding) {
  game.Settle();
  const Arrangement sentences{{{"L1", "L3", "L4", "L5", "L2", "L6_2", "aL2_1", "aL2_2"}}};
  LiveSave().AddToHistory("0022", SequenceSave::ConvertToSequenceSave(sentences, {"A1"}, 1));
  LiveSave().SetLastRankChecked("0022", false);
  LiveSave().GetLastHistory("0022")->rep_ = {2, 0, 0};
  LiveSave().SetLetterRead("0022", 0);
  Ui().GetState<StateEnding>().SetLevelID("0022", 0);
  Ui().ChangeState(StateIds::STATE_ENDING);
  game.WaitForState(StateIds::STATE_ENDING);
  // Each try looks for the dialog first, so once it is found open no further confirm or click is
  // sent to it. Otherwise it waits, gives one input and lets the next try look again.
  game.WaitUntil("the heron's word", [&] {
    if (Dialogs().IsInDialog()) return true;
    game.Wait(1);
    if (game.UsesPad()) {
      game.Confirm();
    } else {
      game.Click(PAGE);
    }
    return false;
  });
  game.Wait(3);
  game.Shoot("ending-speech");
}

TEST_P(EndingGallery, TheBrowser) {
  Submit();
  StateAllEndings& browser = Ui().GetState<StateAllEndings>();
  // This state takes a string code beside the level, where StateEnding takes the number of a side.
  browser.SetLevelID("0006", "dh");
  Ui().ChangeState(StateIds::STATE_ALLENDINGS);
  game.WaitForState(StateIds::STATE_ALLENDINGS);
  if (game.UsesPad()) {
    game.Press(engine::PadButton::DpadRight);
  } else {
    game.MoveTo(browser.Tag(2).GetNode());
  }
  game.Frames(4);
  game.Shoot("all-endings");
  // Until the writers' headers are drawn.
  game.log.Take("ui-headers.bundle");
  game.log.Take("Missing picture: header_");
}

INSTANTIATE_TEST_SUITE_P(Controls, EndingGallery, testing::Values(Controls::Mouse, Controls::Pad),
                         testing::PrintToStringParamName());

}  // namespace
