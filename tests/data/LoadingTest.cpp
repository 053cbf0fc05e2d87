/*
 * Checks what the data makes of the story's JSON assets: links between levels, defaults, tolerated
 * slips and fatal errors. The fixture starts from a complete small story of 11 levels. Patch
 * merges a change into one asset and loads everything again, while calls on files only change the
 * assets, so several edits can go into one load. In a patch, null removes a key and an array
 * replaces the old one whole.
 */
#include "StoryTest.h"
#include "framework/GameConfig.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;
using Loading = StoryTest;

TEST_F(Loading, BuildsPersonsAndLinks) {
  EXPECT_EQ(data.GetLevelID(), "0001");
  EXPECT_THAT(data.GetPersonLevelIDs("dh"), ElementsAre("0002", "0006"));
  EXPECT_THAT(data.GetPersonLevelIDs("alicia"), ElementsAre("0048"));
  EXPECT_EQ(data.GetPersonFigColor("jz"), engine::Color::FromBytes(79, 154, 114));
  EXPECT_EQ(data.GetLevelBlockPosition("0022", 0), (GridPosition{-1, 7}));
  // The reverse view of the pendings: a level names what it waits for, and this finds who waits
  // for it.
  EXPECT_THAT(data.GetImmediatelyFollowingLevelsIdAndSide("0002", 0), ElementsAre("0006:R"));
  EXPECT_THAT(data.GetImmediatelyFollowingLevelsIdAndSide("0006", 1), IsEmpty());

  // Splits at & into sides, turns L and R into 0 and 1, and takes the endings from the brackets.
  Patch("0016", R"json({"LPENDINGS": "0003:L(S1,S2)&0006:R(BAD1)"})json");
  EXPECT_THAT(data.GetPreviousEndings("0016", 0),
              ElementsAre(FieldsAre("0003", 0, ElementsAre("S1", "S2")), FieldsAre("0006", 1, ElementsAre("BAD1"))));
}

TEST_F(Loading, StopsAtTheLevelCount) {
  // The missing level does no harm because the count of 2 ends loading before it is reached.
  files.Remove("0003");
  Patch("BASICDATA", R"({"BASIC": {"LEVELCOUNT": 2}})");
  EXPECT_EQ(data.GetLevelIDByNum(1), "0002");
  EXPECT_FALSE(data.HasLevel("0003"));
}

TEST_F(Loading, ReadsEndingsAndMarksTheSentencesTheyRewrite) {
  EXPECT_TRUE(data.GetSentenceChanged("0003", "L5"));
  EXPECT_FALSE(data.GetSentenceChanged("0003", "L1"));
  EXPECT_FALSE(data.GetSentenceChanged("0001", "L4"));  // rewritten, but not a fixed one
  // The ending is found by its ID, S1, and not by its key. The entry under the empty key is not
  // even an object and is passed over.
  Patch("0001", R"({"LENDING": {"": 0, "again": {"ID": "S1", "RANK": "A", "REP": 9, "CHANGE": [
      {"TYPE": "DRA", "DATA": "L1"}, {"TYPE": "D", "DATA": "L2"}, {"TYPE": "ANY", "DATA": "L3"}]}}})");
  EXPECT_EQ(data.GetRep(0, 0, "S1"), 9);
  // DRA and D have types of their own; a word that is not known, such as ANY, becomes
  // ReplaceOrAppend.
  EXPECT_THAT(data.GetEnding("0001", 0, "S1").changes_,
              ElementsAre(FieldsAre(ChangeType::DeleteRepositionableAfter, "L1"), FieldsAre(ChangeType::Delete, "L2"),
                          FieldsAre(ChangeType::ReplaceOrAppend, "L3")));
}

TEST_F(Loading, CountBoundsHaveDefaults) {
  Patch("0001", R"({"LIMIT": [{"TYPE": "COUNT", "DATA": ["L2", "L5"]}, {"TYPE": "COUNT", "DATA": ["L2", "L5", "3"]},
      {"TYPE": "COUNT", "DATA": ["L2", "L5", "0", "2"]}, {"TYPE": "COUNT", "DATA": ["L2", "L5", "x"]}]})");
  std::vector<std::pair<int, int>> bounds;
  for (const Limit& limit : data.GetLimits()) bounds.emplace_back(limit.count_.CountMin, limit.count_.CountMax);
  // No bound means exactly 1, a single one serves as both minimum and maximum, and text that is no
  // number reads as 0.
  EXPECT_THAT(bounds, ElementsAre(FieldsAre(1, 1), FieldsAre(3, 3), FieldsAre(0, 2), FieldsAre(0, 0)));
}

// The second entry for 0006 adds SSMUSIC and leaves RMUSIC alone, but L_S1 from the first is gone,
// as the ending music is replaced as a set. The entry for the unknown level 9999 is ignored, even
// with a number for its music.
TEST_F(Loading, ALaterMusicEntryKeepsTheFieldsButNotTheEndingMusic) {
  Patch("BGM", R"({"LEVELBGM": [{"LEVELID": "0006", "RMUSIC": "a", "RMUSICS": "b", "L_S1": "c", "NOSSIDE": "1"},
      {"LEVELID": "9999", "LMUSIC": 1}, {"LEVELID": "0006", "SSMUSIC": "d", "R_S1": "e"}]})");
  EXPECT_EQ(data.GetMusic("0006", 1, false) + data.GetMusic("0006", 1, true) + data.GetSSMusic("0006"), "abd");
  EXPECT_EQ(data.GetNoSSide("0006"), 1);
  EXPECT_EQ(data.GetEndingSpecificMusic("0006", 0, "S1"), nullptr);
  EXPECT_THAT(data.GetEndingSpecificMusic("0006", 1, "S1"), testing::Pointee(testing::Eq("e")));
  EXPECT_EQ(data.GetHelpVoice("0006", 1), "voice_dh");
}

TEST_F(Loading, ToleratesALateRowCountAndAnUntypedSentence) {
  // Taking ROWCOUNT out and putting it back with the next line moves it behind the keys that rely
  // on it, which brings up the second message.
  files.Patch("0001", R"({"ROWCOUNT": null, "SENTENCE": {"L2": {"TYPE": null}}})");
  Patch("0001", R"({"ROWCOUNT": 1})");
  EXPECT_THAT(log.TakeAll(), ElementsAre("Invalid sentence type", "RowCount is not init yet."));
  // Without a type a sentence counts as fixed.
  EXPECT_EQ(data.GetSentence("L2")->type_, SentenceType::Fixed);
  EXPECT_EQ(data.GetConditionPacks(0).size(), 2u);
  EXPECT_THAT(data.GetEndingsSort("0001", 0), IsEmpty());
}

TEST_F(Loading, ReadsDialogsAndCatalogues) {
  EXPECT_THAT(data.GetDialog("TUTORIAL00"), ElementsAre("TUTORIAL00_00", "TUTORIAL00_01"));
  EXPECT_THAT(*data.GetDialogContent("0002_1L"), FieldsAre("0002_1L", "default", "ci", "normal", "", ""));
  const DecoData& bees = *data.GetDecoData("BEES");
  EXPECT_THAT(bees.Textures, ElementsAre(FieldsAre("pic_bee", 0.1f, 0.3f), FieldsAre("pic_cog", 0.2f, 0.4f)));
  EXPECT_EQ(bees.Color, engine::Color::FromBytes(255, 0, 0, 128));
  EXPECT_TRUE(bees.CenterSpecified && bees.Center.y == 0.25f);
  EXPECT_FALSE(data.GetDecoData("BLOOD_5_FAST")->DistanceSpecified);
  EXPECT_EQ(data.GetSdecoData("BEES")->FadeTime, 0.3f);
  EXPECT_THAT(data.GetMusicsItems(), ElementsAre("new_life", "ferry", "oven", "fair_wind"));
  EXPECT_THAT(data.GetImageItem("ev_bakery")->Characters, ElementsAre("dh", "lw"));
  EXPECT_EQ(data.GetDocumentsItem("CAUSEWAY")->Reality, DocumentsData::DocumentsItemReality::Game);
  EXPECT_THAT(data.GetProfilesGroups("lw"), ElementsAre("LW_WORK", "LW_TEA"));

  // The empty item between the two commas is skipped.
  Patch("PROFILES", R"({"DH_1": {"TRIGGER": "0012:R,,0013:L"}})");
  EXPECT_THAT(data.GetProfilesItems("dh", "DH_WORK")->at(0).Triggers,
              ElementsAre(LevelSide{"0012", 1}, LevelSide{"0013", 0}));
  // The data cannot reveal this achievement: it stays hidden even when the asset says otherwise.
  Patch("ACHIEVEMENTS", R"({"ALL_DONE": {"HIDDEN": false}})");
  EXPECT_TRUE(data.GetAchievementsItem("ALL_DONE")->Hidden);
}

TEST_F(Loading, IconsAreMeasuredFromTheBottomAndButtonsFollowTheSwap) {
  Patch("ICONS", R"({"PS4": {"ABR": {"X": "x", "Y": "0", "WIDTH": "64", "HEIGHT": "64",
      "REF_WIDTH": "128", "REF_HEIGHT": "256"}}})");
  // Sizes become fractions of the reference image, and Y is turned over: 1 - (0 + 64) / 256 =
  // 0.75, with width 64 / 128 = 0.5 and height 64 / 256 = 0.25.
  EXPECT_THAT(*data.GetIconData("PS4", "ABR"), FieldsAre("ABR", 0.0f, 0.75f, 0.5f, 0.25f));
  EXPECT_EQ(data.GetIconData("", "ABR"), nullptr);

  Patch("BUTTONMAPPING", R"({"ABR": {"PS4": "right"}, "ABD": {"PS4": "down"}})");
  for (const bool swapped : {false, true}) {
    GameConfig::Instance().OKCANCEL_REVERT = swapped;
    // With the swap on, ABR answers with the button of ABD. ABU has no entry and gives an empty
    // name both times.
    EXPECT_EQ(data.GetButtonMappingName("ABR", "PS4"), swapped ? "down" : "right");
    EXPECT_EQ(data.GetButtonMappingName("ABU", "PS4"), "");
  }
  // The loop leaves the swap switched on in a global object, so the configuration is dropped
  // before other tests run.
  GameConfig::Unload();
}

TEST_F(Loading, FatalDataNamesTheAssetThePlaceAndWhatWasExpected) {
  // A place is the path to the bad value. A removed key has no path of its own, so the message
  // names the object that lacks it, here the top.
  const struct {
    const char *asset, *patch, *message;
  } cases[] = {
      {"0006", R"({"RNAMECODE": "zz"})", "at /RNAMECODE: expected the name code of a person in BASICDATA, not \"zz\""},
      {"0006", R"({"RNAMECODE": null})", "at the top: expected the key \"RNAMECODE\""},
      {"0006", R"({"RENDING": null})", "at the top: expected the key \"RENDING\""},
      {"0001", R"({"ROWCOUNT": 4})", "at /ROWCOUNT: expected an integer from 1 to 3, not 4"},
      {"0001", R"({"LENDING": {"S1": {"REP": "3"}}})", "at /LENDING/S1/REP: expected an integer"},
      {"0001", R"({"LCOUNT": 99999999999})", "at /LCOUNT: expected an integer"},
      {"0001", R"({"LPOSITION": "1,x"})", "at /LPOSITION: expected a string of 2 integers"},
      {"0001", R"({"LPENDINGS": "0002:L"})", "at /LPENDINGS: expected items like"},
      {"0001", R"({"LIMIT": [{"TYPE": "CONFLICT", "DATA": ["L1"]}]})", "at /LIMIT/0/DATA: expected two sentence ids"},
      {"0001", R"({"LIMIT": [{"TYPE": "MAY", "DATA": ""}]})", "at /LIMIT/0/TYPE: expected MUST, CONFLICT or COUNT"},
      {"LEVELS", R"(["0001"])", "at the top: expected the 11 levels"},
      {"DIALOG", R"({"PACK": {"TUTORIAL00": []}})", "at /TUTORIAL/TUTORIAL00: expected a dialog id that PACK"},
      {"DECORATIONS", R"({"DECO": {"BEES": {"COLOR": "0,0,256,0"}}})", "at /DECO/BEES/COLOR: expected colour values"},
      {"DECORATIONS", R"({"DECO": {"BEES": {"SIZES_MAX": "1"}}})", "at /DECO/BEES/SIZES_MAX: expected a size for each"},
      {"PROFILES", R"({"LW_1": {"TRIGGER": "0001"}})", "at /LW_1/TRIGGER: expected sides like"},
      {"ACHIEVEMENTS", R"({"ALBUM_HALF": {"PARAM1": "half"}})", "at /ALBUM_HALF/PARAM1: expected a string holding"},
  };
  // Expects both the asset's name and the message, since a message alone would not tell which
  // asset to mend.
  const auto fails = [&](const StoryFiles& broken, const std::string& asset, const char* message) {
    EXPECT_THAT([&] { data.Init(broken); },
                ThrowsMessage<engine::FatalError>(AllOf(HasSubstr("asset " + asset), HasSubstr(message))));
  };
  // Each case damages its own copy of the files, so the faults do not add up.
  for (const auto& c : cases) fails(StoryFiles(files).Patch(c.asset, c.patch), c.asset, c.message);
  fails(StoryFiles(files).Remove("BGM"), "BGM", "missing");
  fails(StoryFiles(files).Set("BGM", "{\n oops"), "BGM", "line 2");
  // Deep nesting has to end in an ordinary error and not use up the stack.
  fails(StoryFiles(files).Set("BGM", std::string(100'000, '[')), "BGM", "less nesting");
  // Renaming dh to lw gives two persons the same code, which must be unique.
  fails(StoryFiles(files).Set("BASICDATA", engine::ReplaceAll(*files("", "BASICDATA"), "\"dh\"", "\"lw\"")),
        "BASICDATA", "no other person has");
  // After all these failed loads the story from before still answers.
  EXPECT_EQ(data.GetLevelCount(), 11);
}

}  // namespace
