/*
 * Judges parsed rule trees against the player's progress and, if one is given, one side of an
 * arrangement. Both Judge overloads build a ConditionJudge, which opens a Judgement for the root
 * and walks the nodes with Holds; kinds that look at sentences go on to HoldsOnBoard. ELLE asks
 * the DataManager whether a letter is open, which can judge another rule before the first is
 * finished. The open Judgements therefore form a chain through one static pointer, shared by all
 * judging, and a circle is found by looking back along it.
 */
#include "data/Condition.h"

#include <algorithm>
#include <cstdlib>

#include "data/ConditionParser.h"
#include "data/DataManager.h"
#include "data/Puzzles.h"
#include "engine/core/Log.h"
#include "services/utility/Story.h"

namespace {

using Type = Condition::Type;

std::string_view NameOf(Type type) {
  constexpr std::string_view NAMES[] = {"None",   "Seq",     "Exist",    "NotExist",  "OSeq",  "SSeq",
                                        "And",    "Or",      "Not",      "SideLimit", "OSSeq", "AtPos",
                                        "InSide", "Current", "ELLE",     "Count",     "Prog",  "Rep",
                                        "SRank",  "Achieve", "Complete", "Read",      "Story"};
  // Only the number of names is checked here. Their order has to follow the enum by hand, or the
  // log names the wrong kind.
  static_assert(std::size(NAMES) == static_cast<size_t>(Type::Story) + 1);
  return NAMES[static_cast<size_t>(type)];
}

// Only neighbours in the list are compared, and only when both stand in the column.
bool StandInOrder(const Column& column, const std::vector<std::string>& ids) {
  int previous = Condition::NOT_FOUND;
  for (const std::string& id : ids) {
    const int position = Condition::FindSentence(column, id);
    if (position != Condition::NOT_FOUND && position < previous) return false;
    // An absent id sets this back to -1, so the next id has nothing to be behind. With the column
    // C, A the list A, B, C passes, as B is missing between them.
    previous = position;
  }
  return true;
}

bool StandTogether(const Column& column, const std::vector<std::string>& ids) {
  const int first = Condition::FindSentence(column, ids.front());
  // The absent case has to go first, because -1 would put the start before the column. The length
  // test keeps the comparison inside it: three ids from position 2 need 5 blocks. The list itself
  // must not be empty, which the parser sees to.
  if (first == Condition::NOT_FOUND || first + ids.size() > column.size()) return false;
  return std::equal(ids.begin(), ids.end(), column.begin() + first,
                    [](const std::string& id, const std::string& block) { return Utility::SameSeID(block, id); });
}

bool StandApart(const Column& column, std::string_view one, std::string_view other, int between) {
  const int first = Condition::FindSentence(column, one);
  const int second = Condition::FindSentence(column, other);
  // Either may come first: positions 1 and 4 have 4 - 1 - 1 = 2 blocks between them.
  return first != Condition::NOT_FOUND && second != Condition::NOT_FOUND && std::abs(first - second) - 1 == between;
}

// One rule being judged. CURRENT and ELLE ask questions that other rules answer, so judgements nest, and the data can
// make them nest for ever. The rules caught in such a circle are false, whatever their trees come to.
class Judgement {
 public:
  explicit Judgement(const Condition& rule) : rule_(&rule), outer_(innermost_) {
    // Linked in before any check, so that the destructor can restore the outer one in every case.
    // Judgements must therefore end in the reverse order of their making, as locals do.
    innermost_ = this;
    if (!outer_) return;
    outermost_ = outer_->outermost_;
    depth_ = outer_->depth_ + 1;
    // The depth limits how far the stack grows. The count is kept on the outermost judgement and
    // does not go down when a nested one ends, so it limits the whole work of one question, even
    // where rules branch widely but not deeply.
    if (depth_ > MAX_DEPTH || ++outermost_->nested_count_ > MAX_NESTED) {
      FailOutTo(outermost_, "Condition depends on too many other rules.");
      return;
    }
    for (Judgement* open = outer_; open && !failed_; open = open->outer_) {
      // Rules are compared by address, so two rules with the same text do not make a circle.
      if (open->rule_ == rule_) FailOutTo(open, "Condition refers to itself through CURRENT or ELLE.");
    }
  }
  ~Judgement() { innermost_ = outer_; }
  Judgement(const Judgement&) = delete;
  Judgement& operator=(const Judgement&) = delete;

  bool Failed() const { return failed_; }

 private:
  static constexpr int MAX_DEPTH = 128;
  static constexpr int MAX_NESTED = 100'000;

  void FailOutTo(const Judgement* last, std::string_view reason) {
    if (!outermost_->reported_) engine::LogError("{}", reason);
    outermost_->reported_ = true;
    // Fails this judgement and those around it up to and including the last one. Rules further out
    // only asked about the circle and can still come to an answer.
    for (Judgement* open = this; open != last->outer_; open = open->outer_) open->failed_ = true;
  }

  static inline Judgement* innermost_ = nullptr;

  const Condition* rule_;
  Judgement* outer_;
  Judgement* outermost_ = this;
  int depth_ = 0;
  int nested_count_ = 0;
  bool failed_ = false;
  bool reported_ = false;
};

}  // namespace

// Walks a tree, with or without an arrangement to look at.
class ConditionJudge {
 public:
  ConditionJudge(const DataManager& story, int side, const Arrangement* blocks)
      : story_(story), progress_(story.Progress()), side_(side), blocks_(blocks) {}

  bool Judge(const Condition& root) const {
    const Judgement judgement(root);
    // The first check keeps a rule that closes a circle from being walked again, which would not
    // end. The second catches a circle found during the walk, when a nested judgement has marked
    // this one as failed.
    return !judgement.Failed() && Holds(root) && !judgement.Failed();
  }

 private:
  bool Holds(const Condition& node) const {
    // A limit is the side plus one, so side 1 meets limit 2. On other sides the node holds,
    // whatever its kind: the parser copies a limit up to the parent, so a Not over a limited part
    // holds there too and does not turn that into false. Without a board limits are ignored.
    if (blocks_ && node.side_limit_ != Condition::SIDE_NONE && node.side_limit_ != side_ + 1) return true;
    const auto holds = [this](const Condition& sub) { return Holds(sub); };
    switch (node.type_) {
      // Without parts, And holds and Or does not.
      case Type::And: return std::ranges::all_of(node.sub_conds_, holds);
      case Type::Or: return std::ranges::any_of(node.sub_conds_, holds);
      case Type::Not:
        if (node.sub_conds_.size() > 1) engine::LogError("Type_not has multiple sub conds.");
        return !Holds(node.sub_conds_.front());
      case Type::Current: return SelectedEnding(node) == node.svalue2_;
      case Type::ELLE: return IsOpenWithListedEnding(node);
      case Type::Rep: return progress_.GetRep() >= node.ivalue_;
      case Type::SRank: return progress_.GetDoubleS(node.svalue_);
      case Type::Achieve:
        return progress_.GetRankState(node.svalue_, node.ivalue_, node.svalue2_) == ProgressView::ENDING_ACHIEVED;
      case Type::Complete: return progress_.HasHistory(node.svalue_);
      case Type::Read: return progress_.GetLetterRead(node.svalue_, node.ivalue_);
      case Type::Story: return progress_.GetStoryRead(node.svalue_);
      default:
        // Without a board, None holds, and a kind that needs one is logged and false. With a
        // board, None ends in the last case of HoldsOnBoard, where it is logged and false.
        if (blocks_) return HoldsOnBoard(node);
        if (node.type_ != Type::None) engine::LogError("Condition.Judge() Unknown Type:{}", NameOf(node.type_));
        return node.type_ == Type::None;
    }
  }

  bool HoldsOnBoard(const Condition& node) const {
    const Column& column = (*blocks_)[side_];
    switch (node.type_) {
      // Holds has already let the other sides pass, so a bare side mark is true everywhere. Its
      // effect comes from the limit it hands to its parent.
      case Type::SideLimit: return true;
      case Type::Exist: return Condition::FindSentence(column, node.se_id_) != Condition::NOT_FOUND;
      case Type::NotExist: return Condition::FindSentence(column, node.se_id_) == Condition::NOT_FOUND;
      case Type::InSide: return Condition::FindSentence((*blocks_)[node.ivalue_], node.se_id_) != Condition::NOT_FOUND;
      // Positions count from 0 at the top.
      case Type::AtPos: return Condition::FindSentence(column, node.se_id_) == node.ivalue_;
      case Type::Seq: return StandInOrder(column, node.se_ids_);
      case Type::SSeq: return StandTogether(column, node.se_ids_);
      case Type::OSeq: return OtherColumn() && StandInOrder(*OtherColumn(), node.se_ids_);
      case Type::OSSeq: return OtherColumn() && StandTogether(*OtherColumn(), node.se_ids_);
      case Type::Count: return StandApart(column, node.se_ids_[0], node.se_ids_[1], node.ivalue_);
      case Type::Prog: return puzzle::JudgeProgram(node.svalue_, column);
      default:
        engine::LogError("Condition.Judge(Arg) Unknown Type:{} {} {}", NameOf(node.type_), node.svalue_, node.ivalue_);
        return false;
    }
  }

  // L and R face each other; M faces nothing.
  const Column* OtherColumn() const { return side_ <= 1 ? &(*blocks_)[1 - side_] : nullptr; }

  std::string SelectedEnding(const Condition& node) const {
    return progress_.GetSelectedEndingId(node.svalue_, node.ivalue_, true);
  }

  bool IsOpenWithListedEnding(const Condition& node) const {
    // CheckBlockEnabled may judge the condition of another letter, and this is where judgements
    // nest.
    if (progress_.GetLock(node.svalue_) || !story_.CheckBlockEnabled(node.svalue_, node.ivalue_)) return false;
    // With no endings listed, being open is enough.
    if (node.se_ids_.empty()) return true;
    const std::string selected = SelectedEnding(node);
    // Away from the board, a letter that has no ending yet counts as having its default one.
    const bool counts_as_default = selected.empty() && !blocks_;
    return std::ranges::any_of(node.se_ids_, [&](const std::string& listed) {
      return listed == selected || (counts_as_default && Utility::IsDefaultEndingId(listed));
    });
  }

  const DataManager& story_;
  const ProgressView& progress_;
  int side_;
  const Arrangement* blocks_;
};

bool Condition::Init(std::string_view text) {
  *this = Condition();
  return ConditionParser::Read(*this, text);
}

// The side is a filler here; without blocks it is not looked at.
bool Condition::Judge(const DataManager& story) const { return ConditionJudge(story, 0, nullptr).Judge(*this); }

bool Condition::Judge(const DataManager& story, int side, const Arrangement& blocks) const {
  // The side is used as an index into the arrangement, so a wrong one must stop here.
  if (!IsSide(side)) {
    engine::LogError("Condition.Judge(Arg) has no side {}.", side);
    return false;
  }
  return ConditionJudge(story, side, &blocks).Judge(*this);
}

bool Condition::ContainSeID(std::string_view seid) const {
  // Ids are compared letter for letter, while FindSentence also accepts variants. The list of an
  // ELLE node holds endings, and they are compared as well. An empty id matches any node that has
  // no single sentence of its own.
  return se_id_ == seid || std::ranges::count(se_ids_, seid) > 0 ||
         std::ranges::any_of(sub_conds_, [seid](const Condition& sub) { return sub.ContainSeID(seid); });
}

int Condition::FindSentence(const Column& blocks, std::string_view sentence_id) {
  return FindSentence(blocks, sentence_id, 0, static_cast<int>(blocks.size()));
}

int Condition::FindSentence(const Column& blocks, std::string_view sentence_id, int start, int end) {
  // Too large an end is logged and cut back, while a negative start is raised to 0 without a word.
  // An empty range finds nothing.
  if (end > std::ssize(blocks)) {
    engine::LogError("IsSentenceExist index end overflow.");
    end = static_cast<int>(blocks.size());
  }
  for (int position = std::max(start, 0); position < end; ++position) {
    if (Utility::SameSeID(blocks[position], sentence_id)) return position;
  }
  return NOT_FOUND;
}
