/*
 * Checks which profile item a group shows and how achievements gain progress and are announced.
 * The tests write facts, selected endings and shown items straight into the fixture's progress,
 * ask the data to test again, and read the outcome from the same progress or from the collected
 * toasts.
 */
#include "StoryTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Profiles = StoryTest;

TEST_F(Profiles, ShowTheFirstTriggeredItemThatHolds) {
  progress.facts = {"submitted 0001", "read 0002:L"};
  data.TestProfilesGroups("0006", 0);
  EXPECT_THAT(progress.shown, ElementsAre(Pair("LW_TEA", "LW_3")));
  // Selecting the ending changes nothing by itself. The next call names no side, and LW_3 stays
  // because its facts still hold; LW_2 takes over only when side 0 of 0001 is tested.
  progress.selected["0001:L"] = "S1";
  data.TestProfilesGroups("0006");
  EXPECT_THAT(progress.shown, ElementsAre(Pair("DH_WORK", "DH_1"), Pair("LW_TEA", "LW_3")));
  data.TestProfilesGroups("0001", 0);
  EXPECT_EQ(progress.shown["LW_TEA"], "LW_2");
}

TEST_F(Profiles, ATriggeredGroupLosesItsItemThoughAnotherWouldHold) {
  progress.shown["LW_TEA"] = "LW_3";
  progress.selected["0001:L"] = "S1";
  // Here no fact supports LW_3. Only items triggered by 0006 are candidates, so the group becomes
  // empty although LW_2 holds; the call without a level then finds LW_2.
  data.TestProfilesGroups("0006");
  EXPECT_EQ(progress.shown["LW_TEA"], "");
  data.TestProfilesGroups();
  EXPECT_EQ(progress.shown["LW_TEA"], "LW_2");
}

class Achievements : public StoryTest {
 protected:
  Achievements() {
    data.SetAchievementToast([this](const std::string& id) { toasts.push_back(id); });
  }

  // Retests the item's whole category, then reads back the stored progress. The id must exist, as
  // the item is used unchecked.
  float Retested(const char* id) {
    data.RetestAchievements(data.GetAchievementsItem(id)->Category);
    return data.GetAchievementsItemProgressFromPlatform(*data.GetAchievementsItem(id));
  }

  std::vector<std::string> toasts;
};

TEST_F(Achievements, EachIsEarnedAndAnnouncedOnceAndThenTheLastOne) {
  progress.shown["LW_WORK"] = "LW_1";
  // The starting point for the fractions below: two events of the three needed, two documents of
  // three, and one of Nell's two profile groups.
  progress.facts = {"unlocked ev_office", "unlocked ev_loft", "unlocked TIDE_CLOCK",
                    "unlocked CAUSEWAY",  "new CAUSEWAY",     "opened music"};
  const struct {
    const char* id;
    float before;
    std::function<void()> deed;
  } steps[] = {
      {"FIRST_STEP", 0, [&] { progress.facts.insert("achieved 0001:L S1"); }},
      {"ENDING_CAT", 0, [&] { progress.facts.insert("achieved 0002:L Z1"); }},
      {"EVENT_ALBUM", 0, [&] { progress.facts.insert("opened album"); }},
      {"ALBUM_HALF", 2 / 3.0f, [&] { progress.facts.insert("unlocked ev_ferry"); }},  // half of five is three
      {"DOCUMENTS_FULL", 2 / 3.0f, [&] { progress.facts.insert("unlocked LIFEBOAT"); }},
      {"DOCUMENTS_READ", 2 / 3.0f, [&] { progress.facts.erase("new CAUSEWAY"); }},
      {"PROFILE_NELL", 0.5f, [&] { progress.shown["LW_TEA"] = "LW_2"; }},
      {"TRUE_ENDING", 0, [&] { progress.facts.insert("seen STORY07A_4"); }},
      {"COMMON_ENDING", 0, [&] { progress.facts.insert("seen STORY07B_4"); }},
  };
  std::vector<std::string> earned;
  // The steps build on each other: DOCUMENTS_READ starts at 2/3 only because the step before
  // unlocked the third document while CAUSEWAY is still new.
  for (const auto& step : steps) {
    EXPECT_FLOAT_EQ(Retested(step.id), step.before) << step.id;
    // Compared after a retest but before the deed, so a second toast for an earlier step, or one
    // for mere partial progress, would show here.
    EXPECT_EQ(toasts, earned);
    step.deed();
    EXPECT_EQ(Retested(step.id), 1) << step.id;
    earned.push_back(step.id);
  }
  earned.push_back("ALL_DONE");
  Retested("ALL_DONE");
  EXPECT_EQ(toasts, earned);
}

TEST_F(Achievements, TheLastOneWeighsTheOthersByLevel) {
  data.Init(files.Set("ACHIEVEMENTS", R"({"ALL": {"CATEGORY": "ALL_DONE"}, "ODD": {"LEVEL": "G", "CATEGORY": "ODD"},
      "B": {"LEVEL": "B", "CATEGORY": "TRUE_ENDING"}, "G": {"LEVEL": "G", "CATEGORY": "TRUE_ENDING"},
      "P": {"LEVEL": "P", "CATEGORY": "TRUE_ENDING"}})"));
  progress.achievements = {{"B", 1}, {"G", 0.5f}};
  // B is complete and adds 15; G is half done and adds 45 of its 90. P adds nothing but brings the
  // total to 106, which leaves no room for ODD, although its level is G too.
  EXPECT_FLOAT_EQ(Retested("ALL"), (15 + 45) / 106.0f);
}

TEST_F(Achievements, NothingOutOfNothingKeepsTheStoredProgress) {
  data.Init(files.Set("DOCUMENTS", "{}"));
  progress.achievements["DOCUMENTS_READ"] = 0.25f;
  // With no documents there is no fraction to compute, so 0.25 stays instead of turning into 0 or
  // 1.
  EXPECT_EQ(Retested("DOCUMENTS_READ"), 0.25f);
  EXPECT_THAT(toasts, IsEmpty());
}

TEST_F(Achievements, ReadingALetterTestsOnlyItsOwnEndings) {
  progress.facts = {"achieved 0001:L S1", "achieved 0002:L Z1"};
  progress.shown = {{"LW_WORK", "LW_1"}, {"LW_TEA", "LW_2"}};
  // The ending of 0001 is achieved as well, but FIRST_STEP stays silent because 0002 was read. The
  // profile achievement is tested all the same.
  data.RetestAchievementsAfterReading("0002", 0);
  EXPECT_THAT(toasts, ElementsAre("ENDING_CAT", "PROFILE_NELL"));
}

}  // namespace
