// Every letter is a fair puzzle that the board can always judge.
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "data/StoryIds.h"
#include "save/SaveData.h"
#include "services/Utility.h"
#include "story/Carries.h"
#include "story/RealStory.h"
#include "support/Solutions.h"

using namespace testing;

namespace {

using Puzzles = RealStory;

bool CanMove(const LevelData& level, const std::string& sentence_id) {
  return level.sentences_.at(sentence_id).type_ == SentenceType::Repositionable;
}

// The same places, with the movable sentences dealt out afresh across all sides.
Arrangement Shuffled(const LevelData& level, Arrangement order, std::mt19937& random) {
  // These point into order, which is this function's own copy, so the swaps leave the caller's
  // arrangement alone. Strings trade places without a column changing length, which keeps the
  // pointers valid.
  std::vector<std::string*> places;
  for (Column& column : order) {
    for (std::string& id : column) {
      if (CanMove(level, id)) places.push_back(&id);
    }
  }
  // With three places, the last is swapped with one of 0 to 2, then the second with one of 0 to 1.
  // A place may swap with itself, and with fewer than two places the order stays as it was.
  for (size_t left = places.size(); left > 1; --left) std::swap(*places[left - 1], *places[random() % left]);
  return order;
}

// The sentences on the board that an ending writes, whether with a variant or back to the original.
std::set<std::string> Rewritten(const Ending& ending) {
  std::set<std::string> sentences;
  for (const Change& change : ending.changes_) {
    if (change.Type != ChangeType::ReplaceOrAppend || change.se_id_.starts_with('a')) continue;
    // Cuts a variant back to its sentence: L3_2 gives L3, while L3 has no underscore, so find
    // returns npos and the whole id is kept. Several variants of one sentence count once in the
    // set.
    sentences.insert(change.se_id_.substr(0, change.se_id_.find('_')));
  }
  return sentences;
}

TEST_F(Puzzles, EveryLetterBeginsLegalAndUnmended) {
  for (const std::string& id : data_.GetLevelIDs()) {
    SCOPED_TRACE(id);
    const LevelData& level = Level(id);
    const Arrangement order = InitialOrder(level);
    EXPECT_EQ(FindBrokenLimit(data_, level.limits_, level.rowcount_, order), nullptr);
    EXPECT_THAT(Judge(level, order), Each(Utility::GetDefaultEndingId()));
    // Shuffled moves only what CanMove accepts, so fixed first and last sentences keep their ends
    // in every order it deals.
    for (int side = 0; side < level.rowcount_; ++side) {
      EXPECT_FALSE(CanMove(level, order[side].front()));
      EXPECT_FALSE(CanMove(level, order[side].back()));
    }
  }
}

// Judge takes the first pack that holds, so a last pack that holds whatever the order is the
// fallback that gives a side its ending when nothing earlier matches.
TEST_F(Puzzles, TheLastPackGivesTheDefaultEndingWhateverTheOrder) {
  constexpr int SHUFFLES = 50;
  // Left at its default seed, so each run deals the same orders and a failure can be repeated.
  std::mt19937 random;
  for (const std::string& id : data_.GetLevelIDs()) {
    const LevelData& level = Level(id);
    for (int side = 0; side < level.rowcount_; ++side) {
      SCOPED_TRACE(Utility::LevelIdAndSide(id, side));
      const ConditionPack& last = level.sides_[side].condition_packs_.back();
      EXPECT_EQ(last.endingID_, Utility::GetDefaultEndingId());
      for (int i = 0; i < SHUFFLES; ++i) {
        // The deal ignores the level's limits, so the condition must hold even for orders that
        // break one.
        ASSERT_TRUE(last.condition_.Judge(data_, side, Shuffled(level, InitialOrder(level), random)));
      }
    }
  }
}

TEST_F(Puzzles, EveryNewEndingIsReadOutAndLeavesNothingOfTheOthersBehind) {
  for (const std::string& id : data_.GetLevelIDs()) {
    const LevelData& level = Level(id);
    for (int side = 0; side < level.rowcount_; ++side) {
      const Ending& best = data_.GetEnding(id, side, ending::BEST);
      EXPECT_EQ(best.rank_, ending::BEST_RANK) << id;
      for (const auto& [ending_id, ending] : level.sides_[side].endings_) {
        SCOPED_TRACE(Utility::LevelIdAndSide(id, side) + " " + ending_id);
        const bool is_news = !Utility::IsDefaultEndingId(ending_id);
        EXPECT_EQ(ending.rep_ > 0, is_news);
        EXPECT_EQ(data_.GetEndingChanged(id, side, ending_id), is_news);
        // Equal sets mean that going from one ending to another overwrites everything the first
        // one changed. If the best rewrites L3 and L5, an ending that writes only L3 fails,
        // because L5 would keep its old variant.
        EXPECT_EQ(Rewritten(ending), Rewritten(best));
        for (const Change& change : ending.changes_) EXPECT_TRUE(level.sentences_.contains(change.se_id_));
      }
    }
  }
}

TEST_F(Puzzles, EveryEndingHasARecordedSolution) {
  for (const std::string& id : data_.GetLevelIDs()) {
    SCOPED_TRACE(id);
    ASSERT_THAT(SolutionsOf(id), Not(IsEmpty()));
    // The first solution has to be the best on every side: the next test takes it as the earlier
    // letter's result, and RecordEveryWay records it last.
    EXPECT_THAT(SolutionsOf(id).front().endings, Each(ending::BEST));
    for (int side = 0; side < data_.GetRowCount(id); ++side) {
      // The default ending needs no solution, since the opening order already gives it.
      std::set<std::string> reached{std::string(Utility::GetDefaultEndingId())};
      for (const Solution& solution : SolutionsOf(id)) reached.insert(solution.endings.at(side));
      // Fails both for an ending that no solution reaches and for a solution naming one that the
      // side lacks.
      EXPECT_THAT(reached, UnorderedElementsAreArray(KeysOf(Level(id).sides_[side].endings_)));
    }
  }
}

TEST_F(Puzzles, EveryRecordedSolutionReachesItsEndings) {
  for (const std::string& id : data_.GetLevelIDs()) {
    const LevelData& level = Level(id);
    for (const Solution& solution : SolutionsOf(id)) {
      SCOPED_TRACE(id + " " + PrintToString(solution.endings));
      // A new game for each solution, so that what one records cannot help the next to its
      // endings. An earlier letter has to be entered after this and before Judge runs.
      LiveSave().StartNewGame();
      if (!solution.after.empty()) {
        const Solution& earlier = SolutionsOf(solution.after).front();
        Record(Level(solution.after), earlier.order, earlier.endings);
      }
      EXPECT_EQ(FindBrokenLimit(data_, level.limits_, level.rowcount_, solution.order), nullptr);
      EXPECT_EQ(Judge(level, solution.order), solution.endings);
    }
  }
}

// Reputation is spent in the shop, so nothing may wait for it; and a limit holds on every side unless it says which.
TEST_F(Puzzles, NoRuleCountsOnReputationAndEveryMustOfSeveralSidesNamesItsSide) {
  const StorySource source = BundleStorySource();
  const auto asset = [&](std::string_view bundle, std::string_view name) {
    return nlohmann::json::parse(source(bundle, name).value());
  };
  std::vector<std::string> rules;
  for (const auto& item : asset("data.bundle", "PROFILES")) rules.push_back(item["CONDITION"]);
  for (const auto& item : asset("data.bundle", "ACHIEVEMENTS")) rules.push_back(item.value("PARAM2", ""));
  for (const std::string& id : data_.GetLevelIDs()) {
    const auto level = asset("leveldata-retail.bundle", id);
    // Keys read through value() are optional; an absent one adds an empty rule, which passes the
    // check at the end.
    for (const char* key : {"UNLOCK", "LCONDITION", "RCONDITION", "MCONDITION"}) rules.push_back(level.value(key, ""));
    for (const auto& pack : level["CONDITION"]) {
      rules.push_back(pack["CONDITION"]);
      rules.push_back(pack.value("FILTER", ""));
    }
    for (const auto& limit : level.value("LIMIT", nlohmann::json::array())) {
      if (limit["TYPE"] != "MUST") continue;
      rules.push_back(limit["DATA"]);
      // A letter with one side has nothing to tell apart. With more, the rule just added must
      // contain IL, IR or IM.
      if (level["ROWCOUNT"] > 1) {
        EXPECT_THAT(rules.back(), ContainsRegex("I[LRM]")) << id;
      }
    }
  }
  for (const std::string& rule : rules) EXPECT_THAT(rule, Not(HasSubstr("REP("))) << rule;
}

// The orders above are only worth checking if a player can reach them: the moves are carried out by the board's rules.
TEST_F(Puzzles, EveryRecordedOrderIsReachedByItsMoves) {
  for (const std::string& id : data_.GetLevelIDs()) {
    for (const Solution& solution : SolutionsOf(id)) {
      SCOPED_TRACE(id + " " + PrintToString(solution.endings));
      const CarryResult carried = ReplayCarries(data_, id, solution.moves);
      EXPECT_EQ(carried.refused, "");
      EXPECT_EQ(carried.order, solution.order);
    }
  }
}

TEST_F(Puzzles, NoTwoLettersShareAPlaceOnTheMap) {
  for (const std::string& person : data_.GetPersonNameCodes()) {
    std::string previous = "start";
    for (const std::string& id : data_.GetPersonLevelIDs(person)) {
      SCOPED_TRACE(id + " " + person);
      const int side = data_.GetPersonSide(id, person);
      // Each letter must name the one before it for the same person, with its side; the first must
      // name start.
      EXPECT_EQ(data_.GetPreviousLevelIdAndSide(id, side), previous);
      const GridPosition place = data_.GetLevelBlockPosition(id, side).value();
      EXPECT_LE(std::abs(place.m), 2);
      EXPECT_GE(place.n, 1);
      previous = Utility::LevelIdAndSide(id, side);
    }
  }
}

}  // namespace
