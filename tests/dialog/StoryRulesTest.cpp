/*
 * Checks the rule that picks the due story from a table of progress facts, without starting a
 * game.
 */
#include <gmock/gmock.h>

#include "data/StoryTest.h"
#include "dialog/StoryManager.h"

namespace {

// FakeProgress counts no letters at double S; here a test says how many.
struct Progress : FakeProgress {
  int mended = 0;
  int GetDoubleSCount() const override { return mended; }
};

// One state of progress and the story expected from it; a null due means that none is.
struct Case {
  std::vector<std::string> facts;
  int mended = 0;
  bool rest_time_over = false;
  const char* due;
};

TEST(StoryRules, TheFirstUnreadStoryWhoseMomentHasComeIsDue) {
  // Order matters as well as the facts: with 0003 and 0029 both mended STORY01_0 comes first, and
  // STORY02_0 only once that has been seen. The counts are tried too: 19 mended letters bring
  // STORY03, and 43 bring STORY08_0 when STORY03 has been seen.
  const Case cases[] = {
      {{}, 0, false, nullptr},
      {{"mended 0003", "mended 0029"}, 0, false, "STORY01_0"},
      {{"mended 0003", "seen STORY01_0", "mended 0029"}, 0, false, "STORY02_0"},
      {{}, 19, false, "STORY03"},
      {{"seen STORY03"}, 18, false, nullptr},
      {{"mended 0052"}, 0, false, nullptr},
      {{"mended 0052", "mended 0055"}, 0, false, "STORY04"},
      {{"achieved 0015:L C1", "mended 0040"}, 0, false, "STORY05"},
      {{"achieved 0015:R C1", "mended 0040"}, 0, false, nullptr},
      {{"seen STORY03"}, 43, false, "STORY08_0"},
      {{"mended 0058"}, 0, false, "STORY08_0"},
      {{"mended 0066", "mended 0048"}, 0, false, "STORY06"},
      {{}, 0, true, "STORY07B"},
      {{"seen STORY07A_0"}, 0, true, nullptr},
      // The good closing is earned, so the map starts it itself.
      {{"mended 0063", "mended 0049", "submitted 0050"}, 0, true, nullptr},
      {{"mended 0063", "mended 0049"}, 0, true, "STORY07B"},
  };
  for (const auto& [facts, mended, rest_time_over, due] : cases) {
    Progress progress;
    progress.facts = {facts.begin(), facts.end()};
    progress.mended = mended;
    const char* found = StoryManager::DueStory(progress, rest_time_over);
    // Null becomes a word on both sides, so that a failure reads plainly.
    EXPECT_STREQ(found ? found : "none", due ? due : "none") << testing::PrintToString(facts) << " " << mended;
  }
}

}  // namespace
