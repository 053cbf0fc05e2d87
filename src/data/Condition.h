// A rule of the story data, parsed once into a tree and then judged as often as needed.
// docs/writing-letters.md describes the language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Arrangement.h"

class DataManager;

class Condition {
 public:
  enum class Type {
    None,
    Seq,
    Exist,
    NotExist,
    OSeq,
    SSeq,
    And,
    Or,
    Not,
    SideLimit,
    OSSeq,
    AtPos,
    InSide,
    Current,
    ELLE,
    Count,
    Prog,
    Rep,
    SRank,
    Achieve,
    Complete,
    Read,
    Story
  };

  // A side limit is the side's number plus one.
  static constexpr int SIDE_NONE = 0;
  static constexpr int SIDE_LEFT = 1;
  static constexpr int SIDE_RIGHT = 2;
  static constexpr int SIDE_MIDDLE = 3;

  static constexpr int NOT_FOUND = -1;

  // The absent rule, which any progress satisfies.
  Condition() = default;
  explicit Condition(std::string_view text) { Init(text); }

  // Mistakes in the text are logged and what could be read stays in use. Answers whether there were none.
  bool Init(std::string_view text);

  // Against the progress that the story is bound to.
  bool Judge(const DataManager& story) const;
  // Against that progress and one side of an arrangement.
  bool Judge(const DataManager& story, int side, const Arrangement& blocks) const;

  // Whether the rule names exactly this sentence id.
  bool ContainSeID(std::string_view seid) const;

  // The position of the sentence or a variant of it, or NOT_FOUND.
  static int FindSentence(const Column& blocks, std::string_view sentence_id);
  // The same among the positions from start up to, but not including, end.
  static int FindSentence(const Column& blocks, std::string_view sentence_id, int start, int end);

  Type GetType() const { return type_; }
  int GetSideLimit() const { return side_limit_; }

 private:
  friend class ConditionParser;
  friend class ConditionJudge;

  Type type_ = Type::None;
  std::string se_id_;
  int ivalue_ = 0;                   // a side, position, count or threshold
  std::string svalue_;               // a level id, story id or program name
  std::string svalue2_;              // an ending id
  std::vector<std::string> se_ids_;  // sentence ids, or the endings of ELLE
  std::vector<Condition> sub_conds_;
  int side_limit_ = SIDE_NONE;
};
