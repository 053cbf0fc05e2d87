/*
 * Checks the rule language of the story: how a text is read into a Condition and how it is judged,
 * against a board of sentences, against the player's progress, or both. Later tests put the reader
 * and the judge under stress with endless, random, circular and multiplying rules, and the last
 * ones cover the prison yard puzzle and the limits of a level. Many tests also compare the log,
 * which Take and TakeAll empty as they read, so the order of those calls matters.
 */
#include <random>

#include "StoryTest.h"
#include "data/Puzzles.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Type = Condition::Type;

class Conditions : public StoryTest {
 protected:
  bool Holds(std::string_view text) { return Condition(text).Judge(data); }
  // Sides are 0 for left, 1 for right and 2 for the middle, and the slashes in the board text
  // separate the columns in that order.
  bool Holds(std::string_view text, std::string_view board, int side = 0) {
    return Condition(text).Judge(data, side, Board(board));
  }
};

// S compares only neighbours in its list, and only where both are present: S(L1,L2,L3) holds on
// "L3 L1" since L2 is missing, but fails on "L2 L1". SS wants them directly after each other, so
// "L8 L1 L9" fails. A suffix as in L8_2 still counts as L8, while L21 is not L2.
TEST_F(Conditions, JudgeTheBoard) {
  // CNT wants the given number of sentences between its two, in either order: "L5 L1 L2" has one,
  // "L2 L5" none. AT counts places from 0, and -1 means absent. OS and OSS look at the opposite
  // column.
  const struct {
    // A comma joins like &&. On "L1 L4" the part before it holds, as L1 is there and L3 is not,
    // but !SS(L1,L4) fails and so does the whole.
    const char *text, *holds, *fails;
    int side = 0;
  } cases[] = {
      {"L2", "L1 L2_1", "L1 L21/L2"},
      {"!I12", "I1", "I12"},
      {"S(L1,L2,L3)", "L1 L4 L2 L3", "L1 L3 L2"},
      {"S(L1,L2,L3)", "L3 L1", "L2 L1"},
      {"S(L10,L2)", "L1 L10 L2", "L1 L2 L10"},
      {"S(L3, L2)&&L1", "L1 L2 L3", "L2 L3"},  // " L2" is no sentence, so the pair is ignored
      {"SS(L8,L9)", "L1 L8_2 L9_1", "L9 L8"},
      {"SS(L8,L9)", "L8 L9", "L8 L1 L9"},
      {"OS(R1,R2)", "R2 R1/R1 R2", "R1 R2/R2 R1"},
      {"OSS(L1,L2)", "L1 L2/R1", "L1/L1 L2", 1},
      {"AT(L3,0)", "L3_2 L1", "L1 L3"},
      {"AT(L3,-1)", "L1", "L3"},
      {"IN(M,L4)", "L1//L4", "L4//M1"},
      {"CNT(L2,L5,1)", "L5 L1 L2", "L2 L5"},
      {"CNT(L2,L5,1)", "L2 L1 L5", "L1 L2"},
      {"(L1&&L2)", "L2 L1", "L1"},
      {"L1 && (L2||!L3), !SS(L1,L4)", "L1 L2 L3 L4", "L1 L4"},
      {"!(L1||L2)", "L3", "L2"},
      {"IL && SS(L2,L3)", "L2 L3", "L3 L2"},
      {"(IL&&L2)&&R1", "L2 R1", "L2"},
      {"IM&&M2", "//M2", "M2//M1", 2},
      {"PROG(0011a)", "L1 L5 L2 L3 L6 L4 L8 L9 L10 L7", "L1 L5 L2 L3 L6 L4 L8 L9 L7 L10"},
      {"PROG(0011b)", "L5 L2 L3 L6 L4 L7 L8 L9 L10", "L5 L2_1 L3 L6 L4 L7 L8 L9 L10"},
      {"PROG(0011c)", "L1 L2 L3 L4 L5 L6 L7 L8 L9 L10 L11", "L2 L3 L5 L4 L6 L7 L8 L9 L10"},
      {"PROG(0047E)", "L1 L2 L7 L4 L6 L8 L3 L5 L9 L10", "L1 L2 L3 L4 L5 L6 L7 L8 L9 L10"},
      {"PROG(0047C)", "L1 L2 L3 L4 L5 L6 L7 L8 L9 L10", "L1 L7"},
      {"PROG(0047D)", "L1 L7", "L1 L2 L3"},
      {"PROG(0069b)", "L1 L4 L5 L6 L7 L3 L2 L8", "L1 L4 L5 L6 L7 L3 L8"},
      {"PROG(0069c)", "L1 L3 L5 L6 L7 L4 L2 L8", "L1 L4 L5 L6 L7 L3 L2 L8"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Holds(c.text, c.holds, c.side)) << c.text << " on " << c.holds;
    EXPECT_FALSE(Holds(c.text, c.fails, c.side)) << c.text << " on " << c.fails;
  }
  // A name without a puzzle behind it is simply false.
  EXPECT_FALSE(Holds("PROG(other)", "L1"));
}

TEST_F(Conditions, ASideMarkExcusesTheOtherSides) {
  // Side 1 is judged, so IL takes the rule out of play and the wrong order of L3 and L2 does not
  // count.
  EXPECT_TRUE(Holds("IL && SS(L2,L3)", "L3 L2", 1));
  EXPECT_TRUE(Holds("R1&&(IR&&R2)", "L1"));  // the mark of a part spreads to the whole
}

TEST_F(Conditions, TheMiddleHasNoOtherColumn) {
  // OS and OSS need an opposite column. Side 2 has none, so they fail even though each column has
  // the right order.
  EXPECT_FALSE(Holds("OS(L1,L2)", "L1 L2/L1 L2/L1 L2", 2));
  EXPECT_FALSE(Holds("OSS(L1,L2)", "L1 L2/L1 L2/L1 L2", 2));
}

// Each rule must turn from false to true by one fact alone, with and without a board. The number
// after a level is its side: 1 asks for R and 2 for M.
TEST_F(Conditions, JudgeProgress) {
  const std::pair<const char*, const char*> cases[] = {
      {"ACHIEVE(0006,1,S1)", "achieved 0006:R S1"}, {"SRANK(0001)", "mended 0001"},
      {"COMPLETE(0001)", "submitted 0001"},         {"READ(0048,2)", "read 0048:M"},
      {"STORY(STORY05,x)", "seen STORY05"},         {"ELLE(0001,0)", "unlocked 0001"},
  };
  for (const auto& [text, fact] : cases) {
    EXPECT_FALSE(Holds(text) || Holds(text, "L1")) << text;
    progress.facts.insert(fact);
    EXPECT_TRUE(Holds(text) && Holds(text, "L1")) << text;
  }
  progress.rep = 5;
  progress.selected["0006:R"] = "A1";
  // REP includes its bound: 5 meets REP(5) but not REP(6). CURRENT looks at one side only, so A1
  // on the right says nothing about the left.
  EXPECT_TRUE(Holds("REP(5)&&!REP(6)&&CURRENT(0006,1,A1)&&!CURRENT(0006,0,A1)"));
}

TEST_F(Conditions, ElleNeedsAnEnabledSideWithAListedEnding) {
  progress.facts = {"unlocked 0001", "unlocked 0006"};
  EXPECT_TRUE(Holds("ELLE(0001,0,BAD1)"));
  // The same rule that holds without a board fails once one is given.
  EXPECT_FALSE(Holds("ELLE(0001,0,BAD1)", "L1"));
  progress.selected["0006:L"] = "A1";
  // A1 is selected and listed, yet the side itself is not enabled until 0001 has its S1, two lines
  // below.
  EXPECT_FALSE(Holds("ELLE(0006,0,S1,A1)"));
  progress.selected["0001:L"] = "S1";
  EXPECT_TRUE(Holds("ELLE(0006,0,S1,A1)"));
  EXPECT_FALSE(Holds("ELLE(0006,0,S1,BAD1)"));
}

// Mixing && and || without brackets is logged, and the later operator decides the type: L1&&L2||L3
// ends as Or. A bare sentence has one digit, so L10 is read as L1 with a stray 0 and leaves no
// type at all.
TEST_F(Conditions, MistakesAreLoggedAndReadingGoesOn) {
  const struct {
    const char* text;
    Type type;
    std::vector<std::string> errors;
  } cases[] = {
      {"L10", Type::None, {"Invalid spelling: 0", "TYPENONE ERROR"}},
      {"(L2)", Type::None, {"TYPENONE ERROR"}},
      {"  ", Type::None, {"TYPENONE ERROR"}},
      {"L1&&L2||L3", Type::Or, {"|| conflict", "Invalid spelling: 3"}},
      {"L1|| L2&& L3", Type::And, {"&& conflict"}},
      {"L1&&(L2", Type::And, {"!! error"}},
      {"L1&&!", Type::And, {"!! error"}},
      {"L1&&SS", Type::And, {"SS error", "S error"}},
      {"CURRENT(0001,L,S1)", Type::Current, {"CURRENT parse error: CURRENT(0001,L,S1)"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Condition(c.text).GetType(), c.type) << c.text;
    // Emptying the log here gives each case only its own errors, which must come in this order.
    EXPECT_THAT(log.TakeAll(), ElementsAreArray(c.errors)) << c.text;
  }
}

TEST_F(Conditions, AnUnsuitableKindIsFalse) {
  // An empty condition holds without a board and logs nothing; with a board it is false and
  // logged. SS has the opposite need and cannot be judged without one.
  EXPECT_TRUE(Condition().Judge(data));
  EXPECT_FALSE(Condition().Judge(data, 0, {}));
  EXPECT_FALSE(Holds("SS(L1,L2)"));
  EXPECT_THAT(log.TakeAll(),
              ElementsAre("Condition.Judge(Arg) Unknown Type:None  0", "Condition.Judge() Unknown Type:SSeq"));
}

// A part written wrong is logged and left empty; the rest of the rule still decides.
TEST_F(Conditions, WrongArgumentsEmptyTheirPartAndTheRestStands) {
  // L1 is on the board and L2 is not, so the good half decides both times. The text is read once
  // in each Holds, hence two log entries.
  for (const char* part : {"AT(L1)", "REP(x)", "SS()", "READ(0001,3)", "CURRENT(0001,-1,S1)", "CNT(L1,L2,)"}) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(Holds(std::string("L1||") + part, "L1"));
    EXPECT_FALSE(Holds(std::string("L2&&") + part, "L1"));
    EXPECT_EQ(log.Take("has wrong arguments"), 2);
    log.TakeAll();
  }
}

// However long the nonsense, it is read to its end, only the first mistakes are logged, and what came before a part
// nested too deep still holds.
TEST_F(Conditions, EndlessTextsAreReadWithABoundOnNesting) {
  constexpr size_t LONG = 100'000;
  EXPECT_TRUE(Holds("REP(0)||" + std::string(LONG, '(') + "REP(0)" + std::string(LONG, ')')));
  // The || after && makes the whole an Or, so the leading REP(0) is enough whatever becomes of the
  // deep part.
  EXPECT_TRUE(Holds("REP(0)&&L1||" + std::string(LONG, '!') + "REP(0)", "L1"));
  EXPECT_EQ(log.Take("nests more than"), 2);
  log.TakeAll();
  EXPECT_TRUE(Holds("REP(0)&&" + std::string(LONG, '?')));
  // A hundred thousand bad characters may leave at most 32 entries.
  EXPECT_LE(log.TakeAll().size(), 32u);
}

TEST_F(Conditions, RandomTextsAreSurvived) {
  constexpr const char* PIECES[] = {"(",    ")",  "(",   ")", "!",  "&&",  "||", ",",    "L1",      "R2",
                                    "I1",   "IL", "OSS", "S", "AT", "IN",  "0",  "0001", "CURRENT", "ELLE(",
                                    "CNT(", "-1", "M",   " ", "SS", "REP", "L",  "2",    "READ",    "PROG(0047E)"};
  // The fixed seed yields the same texts in each run, so a failure can be repeated.
  std::mt19937 random(1);
  for (int round = 0; round < 1500; ++round) {
    std::string text;
    for (size_t n = random() % 9; n > 0; --n) text += PIECES[random() % std::size(PIECES)];
    const Condition condition(text);
    const Arrangement board = Board("L1 L2/R2");
    // A copy must judge like its original, which would break if copying lost or shared a nested
    // part wrongly. The sides take turns through round % 3.
    EXPECT_EQ(condition.Judge(data, round % 3, board), Condition(condition).Judge(data, round % 3, board)) << text;
    log.TakeAll();
  }
}

// Each side asks about the other. A side met again while it is being judged makes the whole circle
// false: the ! does not turn that into true, nor does REP(0) rescue 0002, although it holds by
// itself.
TEST_F(Conditions, ASideThatWaitsForItselfIsDisabled) {
  progress.facts = {"unlocked 0001", "unlocked 0002"};
  Patch("0001", R"json({"LCONDITION": "!ELLE(0002,0)"})json");
  Patch("0002", R"json({"LCONDITION": "ELLE(0001,0)||REP(0)"})json");
  EXPECT_FALSE(data.CheckBlockEnabled("0001", 0));
  EXPECT_FALSE(data.CheckBlockEnabled("0002", 0));
  EXPECT_TRUE(Holds("!ELLE(0001,0)"));  // a rule outside the circle is judged as usual
  // One entry for each of the three questions above.
  EXPECT_EQ(log.Take("refers to itself"), 3);
}

TEST_F(Conditions, AFilterThatAsksForItsOwnSideIsFalse) {
  progress.selected["0002:L"] = "A1";
  // Stands in for a rule that leads back to its own side: looking up the selection asks the
  // question that is still being answered.
  progress.on_selection_asked = [&](std::string_view, int) { data.CheckEndingAvailability("0016", 0, "S1"); };
  EXPECT_FALSE(data.CheckEndingAvailability("0016", 0, "S1"));
  EXPECT_EQ(log.Take("refers to itself"), 1);
}

TEST_F(Conditions, RulesThatMultiplyAreCutOff) {
  // Nothing is selected, so both CURRENT parts are asked, and each asks the next rule: the work
  // doubles with every one of the 60 rules. REP(0) would make each rule true, so a false result
  // can only come from the cut-off.
  const std::vector<Condition> rules(60, Condition("CURRENT(0001,0,S1)||CURRENT(0001,0,A1)||REP(0)"));
  size_t depth = 0;
  progress.on_selection_asked = [&](std::string_view, int) {
    if (++depth < rules.size()) rules[depth].Judge(data);
    // Steps back on the way out, so that the second CURRENT of a rule leads to the same next rule
    // as the first.
    --depth;
  };
  EXPECT_FALSE(rules[0].Judge(data));
  EXPECT_EQ(log.Take("too many other rules"), 1);
}

// The result is global state and must still be empty when this test starts.
TEST_F(Conditions, TheYardRemembersHowTheLastWalkEnded) {
  using Found = puzzle::FoundByGuard;
  EXPECT_FALSE(puzzle::PrisonBreakResult);
  EXPECT_THAT(puzzle::PrisonBreak(Board("L7")[0]), ElementsAre(Found{"D4", "", "", 0}));
  EXPECT_THAT(puzzle::PrisonBreak(Board("L2 L3")[0]), ElementsAre(Found{"D2", "B", "B2", 2}));
  // Judging has a side effect: PROG(0047C) walks the yard and leaves its finds in
  // PrisonBreakResult, which the next line reads.
  EXPECT_TRUE(Holds("PROG(0047C)", "L1 L4 L6 L2"));
  EXPECT_THAT(*puzzle::PrisonBreakResult, ElementsAre(Found{"B4", "B", "B2", 2}));
  // One walk can end with two finds, here by A and B at the same step.
  EXPECT_THAT(puzzle::PrisonBreak(Board("L2 L7 L4 L2")[0]),
              ElementsAre(Found{"C3", "A", "C3", 4}, Found{"C3", "B", "A3", 4}));
}

// Boards that are too short or name an unusable move are false, with exactly one log entry each.
TEST_F(Conditions, AWalkWithoutItsMovesIsNoEscape) {
  for (const char* board : {"", "L1", "L1 L2", "L1 L10", "L1 x"}) {
    EXPECT_FALSE(Holds("PROG(0047E)", board)) << board;
    EXPECT_EQ(log.Take("PrisonBreak"), 1) << board;
  }
}

class Limits : public StoryTest {
 protected:
  // The index of the first limit of the level that the board breaks, or -1.
  int Broken(const char* level, std::string_view board) {
    // The level must be set first, since GetLimits answers for the current one. The subtraction
    // below works only because the limit found lies inside that same list.
    data.SetLevelID(level);
    const Limit* limit = FindBrokenLimit(data, data.GetLimits(), data.GetRowCount(level), Board(board));
    return limit ? static_cast<int>(limit - data.GetLimits().data()) : -1;
  }
};

// The number is the place in the level's list, so reordering the limits in the data changes what
// is expected here.
TEST_F(Limits, TheFirstBrokenOneIsNamed) {
  EXPECT_EQ(Broken("0001", "L4 L1"), -1);
  EXPECT_EQ(Broken("0006", "L1 L2 L3/R1 R2"), -1);
  EXPECT_EQ(Broken("0006", "L1 L3/R1 L2 R2"), 0);
  EXPECT_EQ(Broken("0006", "L1 L2/L3_1 R1 R2"), 1);
  EXPECT_EQ(Broken("0022", "L2 L3 L4 L5"), -1);
  EXPECT_EQ(Broken("0022", "L2 L3 L6 L4_1 L5"), -1);
  EXPECT_EQ(Broken("0022", "L2 L4"), 0);
  EXPECT_EQ(Broken("0022", "L2 L3 L6 L5 L4"), 0);
  EXPECT_EQ(Broken("0022", "L2 L3"), 0);
  EXPECT_EQ(Broken("0022", "L2 L5 L3 L4"), 1);
  EXPECT_EQ(Broken("0022", "L4 L3 L2"), 2);
}

TEST_F(Limits, KnowTheirSentences) {
  const Conflict conflict{{"L3", "R2"}};
  // Three answers in one string: L3 names R2, R2 names L3, and L3_1 adds nothing, as this lookup
  // wants the exact id.
  EXPECT_EQ(conflict.CheckConflict("L3") + conflict.CheckConflict("R2") + conflict.CheckConflict("L3_1"), "R2L3");
  EXPECT_EQ((Count{"L2", "L5"}.GetCount(0, Board("L5 L1 L3 L2"))), 2);
  // With L2 there twice, once as L2_1, the answer is NO_PAIR and not a distance.
  EXPECT_EQ((Count{"L2", "L5"}.GetCount(0, Board("L5 L2_1 L2"))), Count::NO_PAIR);
  EXPECT_TRUE(data.GetSentenceLimitOrder("0006", "L2"));
  EXPECT_FALSE(data.GetSentenceLimitOrder("0006", "L3"));
  EXPECT_TRUE(data.GetSentenceLimitConflict("0006", "R2"));
  EXPECT_FALSE(data.GetSentenceLimitConflict("0022", "L2"));
}

}  // namespace
