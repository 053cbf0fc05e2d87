// After a submission: which endings become the letter's selection, and where the result is shown.
#pragma once

#include <string>

#include "data/StoryIds.h"
#include "save/records/SequenceSave.h"

class DataManager;
class SaveData;

struct ResultRoute {
  enum class Kind {
    Story,   // a closing story scene
    Ending,  // the ending screen, starting with `side`
    Seen,    // nothing new: the board shows the ranks
  };
  Kind kind = Kind::Seen;
  std::string story_id;
  int side = 0;

  bool operator==(const ResultRoute&) const = default;
};

class ResultRouter {
 public:
  static constexpr std::string_view CLOSING_STORY_NAMED = story::GOOD_FAREWELL;
  static constexpr std::string_view LAST_STORY = story::NAMING;
  static constexpr std::string_view ALL_S_FIRST_M_LEVEL = level::LODGER_NAMED;

  ResultRouter(const DataManager& story, SaveData& save);

  // Selects the shown endings, and answers where to go.
  ResultRoute ShowRank(std::string_view level, const SequenceSave& shown);
  // Whether the shown entry replaces the selection.
  bool ShouldSelect(std::string_view level, const SequenceSave& shown) const;
  ResultRoute Choose(std::string_view level, const SequenceSave& shown) const;

 private:
  bool IsS(std::string_view level, int side, std::string_view id) const;
  int ThreeSideRule(std::string_view level, const SequenceSave& shown) const;
  int TwoSideRule(std::string_view level, const SequenceSave& shown) const;

  const DataManager& story_;
  SaveData& save_;
};
