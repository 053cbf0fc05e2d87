// Judging the board into an ending for each side, rewriting it by those endings, and recording the attempt.
#pragma once

#include <functional>

#include <string>
#include <vector>

#include "data/Arrangement.h"
#include "data/StoryIds.h"
#include "play/Board.h"
#include "save/records/SequenceSave.h"

class DataManager;
class SaveData;
struct ConditionPack;

class Submission {
 public:
  // A side on which no condition pack holds.
  static constexpr std::string_view UNKNOWN_ENDING = "UNKNOWN";
  static constexpr std::string_view CLOSING_LEVEL = level::HERON_FIRST;
  static constexpr std::string_view LAST_LEVEL = level::HERON_LAST;
  static constexpr std::string_view CLOSING_ENDING = "S1";
  static constexpr std::string_view MASTER_NAME_FLAG = story_flag::MASTER_NAME;

  // What an ending did to the board, so that the view can fade out and rewrite the right blocks.
  struct Applied {
    std::vector<BlockPtr> removed;
    std::vector<BlockPtr> rewritten;
  };

  static bool JudgeConditionPack(const DataManager& story, int side, const Arrangement& blocks,
                                 const ConditionPack& pack);
  // The first pack that holds; empty when none does.
  static std::string JudgeEnding(const DataManager& story, int side, const Arrangement& blocks,
                                 const std::vector<ConditionPack>& packs);
  // Every pack that holds, in order.
  static std::vector<const ConditionPack*> JudgeEndingTest(const DataManager& story, int side,
                                                           const Arrangement& blocks,
                                                           const std::vector<ConditionPack>& packs);

  Submission(const DataManager& story, SaveData& save, Board& board);

  // Whether the letter shows its red marks: on every difficulty but the hardest, or once the player asked.
  bool RedHintsShown() const;
  PerSide<std::string> PreSubmit() const;
  bool HasNewEnding(const PerSide<std::string>& ids) const;
  // The closing letter's S1 breaks the countdown until the last letter is open and named.
  bool IsClosingRoute(const PerSide<std::string>& ids) const;
  // Records the default entry unless the level has one.
  void AddDefaultHistory();

  // Called between an ending's rewrites and its removals, with the blocks rewritten.
  using Rewritten = std::function<void(const std::vector<BlockPtr>&)>;
  // Applies one ending's changes to the board, rewrites first and removals second.
  Applied ShowEnding(int side, std::string_view ending_id, const Rewritten& rewritten = {});
  struct Result {
    PerSide<std::string> ids;  // as judged, UNKNOWN included
    Applied applied;
    Arrangement submitted;  // the board before the endings changed it
  };
  // Judges, applies and records.
  Result Submit(const Rewritten& rewritten = {});

  // The shown entry with its appended sentences gone and every deleted sentence put back.
  SequencePtr RetryOrder(const SequenceSave& shown) const;

 private:
  const std::string& Level() const;

  const DataManager& story_;
  SaveData& save_;
  Board& board_;
};
