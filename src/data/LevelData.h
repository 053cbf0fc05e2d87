// The records of the letters and of the people who write them. A text that the data does not give is empty.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/Condition.h"
#include "data/Limit.h"
#include "data/Table.h"
#include "engine/core/Math.h"

struct Person {
  std::string namecode_;
  std::string fig_;
  int figure_color_ = 0;  // the number of a colour theme
  std::string letter_;    // the letter's background
  engine::Color window_color_;
  engine::Color fig_color_;
  engine::Color bg_color_;
  int starting_point_m_ = 0;  // where the person's line starts on the map
  int starting_point_n_ = 0;
  std::string profile_bg_;
  std::vector<std::string> levelids_;  // the letters the person writes in, in level order
};

enum class SentenceType { Unknown = -1, Fixed = 0, Repositionable = 1, Changeable = 2 };

struct Sentence {
  static constexpr int TIP_CHANGE = 1;

  std::string ID_;
  std::string contentID_;
  SentenceType type_ = SentenceType::Fixed;

  // The text in the current language.
  std::string GetSentenceString() const;
};

enum class ChangeType { ReplaceOrAppend, DeleteRepositionableAfter, Delete };

struct Change {
  ChangeType Type = ChangeType::ReplaceOrAppend;
  std::string se_id_;
};

struct Ending {
  std::string ID_;
  std::string rank_;
  std::vector<Change> changes_;
  int rep_ = 0;
};

// One row of the table that turns an arrangement into an ending; the first row that holds wins.
struct ConditionPack {
  Condition condition_;
  std::string endingID_;
  int id_ = 0;
  std::optional<Condition> filter_;  // the ending is available only while this holds
  std::string fallback_;             // the ending to select once it is not
};

// A side of another letter, and the endings of it that a letter depends on.
struct PreviousEndings {
  std::string level_id_;
  int side_ = 0;
  std::vector<std::string> ending_ids_;
};

// A cell of the map, relative to a person's column.
struct GridPosition {
  int m = 0;
  int n = 0;

  bool operator==(const GridPosition&) const = default;
};

struct LevelData {
  struct Side {
    std::string namecode_;
    std::string figure_;
    int count_ = 0;         // of sentences
    std::string previous_;  // the level-side key this one follows on the map, or "start"
    std::optional<GridPosition> position_;
    std::vector<PreviousEndings> pendings_;
    std::optional<Condition> condition_;  // enables the side on the map, in place of the chain of previous_
    std::string music_;
    std::string s_music_;
    std::string voice_;
    Table<Ending> endings_;
    std::vector<ConditionPack> condition_packs_;
    Table<int> endings_sort_;  // the id of the first pack that gives each ending
  };

  std::string level_id_;
  int rowcount_ = 0;  // how many of sides_ are in use
  std::array<Side, MAX_SIDES_PER_LEVEL> sides_;
  std::string ssmusic_;                        // when every side has an S ending
  int nosside_ = 0;                            // whose music plays when none has
  Table<std::string> ending_specific_musics_;  // by keys such as "L_S1"
  Condition unlock_;
  Table<Sentence> sentences_;
  Table<int> sentence_tip_;  // Sentence::TIP_CHANGE for a fixed sentence that some ending rewrites
  int conditionpack_max_ = 0;
  std::vector<Limit> limits_;
  std::vector<LimitDesc> limit_descs_;
};
