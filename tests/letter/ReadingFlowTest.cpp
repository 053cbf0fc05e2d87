#include <gmock/gmock.h>

#include "letter/LetterContent.h"
#include "letter/ReadingFlow.h"

using testing::ElementsAre;

namespace {

// Plays the dialogs and reveals at once, and notes what the flow asked for.
class Host : public ReadingFlow::Host {
 public:
  bool IsInDialog() const override { return in_dialog; }
  bool PlaysDialogs() const override { return plays_dialogs; }
  // Logs the first id and how many follow it, so 1L and 2L together give "dialog 1L+1". The list
  // must not be empty. The dialog stays open until a test clears in_dialog.
  void StartDialog(const std::vector<std::string>& ids) override {
    log.push_back("dialog " + ids.front() + "+" + std::to_string(ids.size() - 1));
    in_dialog = true;
  }
  int RevealLine(int n) override {
    log.push_back("line " + std::to_string(n));
    return 0;  // No reveal runs, so each proceed shows the next line.
  }
  void ReadLetterDone() override { log.push_back("done"); }
  void UpdateNextArrow() override {}

  bool in_dialog = false;
  bool plays_dialogs = true;
  std::vector<std::string> log;
};

// The two kinds of entry differ in param_1_ alone: "letter" marks a written sentence, "default" a
// spoken one.
DialogContent Text(std::string id) { return {.dc_id_ = std::move(id), .param_1_ = "letter"}; }
DialogContent Speech(std::string id) { return {.dc_id_ = std::move(id), .param_1_ = "default"}; }
ContentDisplay Shown(std::string text, int advance = 1) {
  ContentDisplay line;
  line.content_ = std::make_shared<ProcessedRichText>(std::move(text));
  line.advance_ = advance;
  return line;
}

class Flow : public testing::Test {
 protected:
  // Reads on until the flow is done or waits for a dialog, closing each dialog as it comes.
  void ReadAll() {
    flow.Start();
    // The cap of 20 steps turns a flow that never finishes into a failed log comparison instead of
    // a hang.
    for (int step = 0; step < 20 && flow.IsReady(); ++step) {
      // Proceed refuses while a dialog is open, so it is closed before each step.
      host.in_dialog = false;
      flow.Proceed(false, false);
    }
  }

  LetterContent content;
  Host host;
  ReadingFlow flow{content, host};
};

TEST_F(Flow, SpeechAfterAnEmptyLineIsStillPlayed) {
  // The opening, an empty sentence, speech, a sentence and the signature.
  content.Set({Text("0L"), Text("L1"), Speech("1L"), Speech("2L"), Text("L2")},
              {Shown("Dear Sister,"), Shown(""), Shown("I baked."), Shown("Yours,")});
  ReadAll();
  EXPECT_THAT(host.log, ElementsAre("line 0", "dialog 1L+1", "line 2", "line 3", "done"));
}

TEST_F(Flow, AfterTheGoodEndingSpeechIsPassedOver) {
  host.plays_dialogs = false;
  content.Set({Text("0L"), Speech("1L"), Text("L1")}, {Shown("Dear Sister,"), Shown("I baked."), Shown("Yours,")});
  ReadAll();
  EXPECT_THAT(host.log, ElementsAre("line 0", "line 1", "line 2", "done"));
}

TEST_F(Flow, SpeechAtTheEndComesBeforeTheSignature) {
  content.Set({Text("0L"), Speech("1L")}, {Shown("Dear Sister,"), Shown("Yours,")});
  ReadAll();
  EXPECT_THAT(host.log, ElementsAre("line 0", "dialog 1L+0", "line 1", "done"));
}

TEST_F(Flow, OfEmptyLinesAtTheEndOnlyTheLastIsShownAndTheNextProceedFinishes) {
  content.Set({Text("0L"), Text("L1")}, {Shown("Dear Sister,"), Shown(""), Shown("", 0)});
  flow.Start();
  flow.Proceed(false, false);
  flow.Proceed(false, false);
  EXPECT_THAT(host.log, ElementsAre("line 0", "line 2"));
  EXPECT_TRUE(flow.IsReady());
  flow.Proceed(false, false);
  EXPECT_THAT(host.log, ElementsAre("line 0", "line 2", "done"));
  EXPECT_FALSE(flow.IsReady());
}

TEST_F(Flow, AMarkedPageTurnsByItselfButNeverAfterTheFirstLine) {
  std::vector<ContentDisplay> lines = {Shown("Dear Sister,"), Shown("I baked."), Shown("I sliced."), Shown("Yours,")};
  lines[0].autoff_ = true;
  lines[1].autoff_ = true;
  content.Set({Text("0L"), Text("L1"), Text("L2")}, std::move(lines));
  flow.Start();
  flow.ShowLine();
  flow.MarkTime(0);
  flow.UpdateAutomatic(1);
  EXPECT_THAT(host.log, ElementsAre("line 0"));
  flow.Proceed(false, false);
  flow.MarkTime(0);
  flow.UpdateAutomatic(0.5);
  EXPECT_THAT(host.log, ElementsAre("line 0", "line 1")) << "not before its time";
  flow.UpdateAutomatic(1);
  EXPECT_THAT(host.log, ElementsAre("line 0", "line 1", "line 2"));
}

TEST_F(Flow, AMarkedPageWaitsWhenTheScreenTurnsNoPagesByItself) {
  std::vector<ContentDisplay> lines = {Shown("Dear Sister,"), Shown("I baked."), Shown("I sliced."), Shown("Yours,")};
  lines[1].autoff_ = true;
  content.Set({Text("0L"), Text("L1"), Text("L2")}, std::move(lines));
  flow.SetTurnsMarkedPages(false);
  flow.Start();
  flow.ShowLine();
  flow.Proceed(false, false);
  flow.MarkTime(0);
  // Far beyond the 1 that suffices when pages do turn by themselves.
  flow.UpdateAutomatic(5);
  EXPECT_THAT(host.log, ElementsAre("line 0", "line 1"));
}

TEST_F(Flow, NothingProceedsWhileADialogRunsOrBeforeTheStart) {
  content.Set({Text("0L")}, {Shown("Dear Sister,"), Shown("Yours,")});
  EXPECT_FALSE(flow.Proceed(false, false));
  flow.Start();
  host.in_dialog = true;
  EXPECT_FALSE(flow.Proceed(false, false));
  // The log is still empty after Start, which shows that starting alone asks nothing of the host.
  EXPECT_TRUE(host.log.empty());
}

}  // namespace
