/*
 * Builds the tree of a condition by recursive descent, straight from the text. Parse settles a
 * lone sentence id itself and otherwise has Scan take token after token through ReadToken.
 * Operands become children through AddSub, which parses their part of the text in turn, while an
 * operator only sets the type of the node it stands in. A mistake is counted and reading goes on,
 * so there is a tree in any case, and Read answers whether the count stayed at zero. Nesting depth
 * and mistakes belong to one parser object, made anew for each text.
 */
#include "data/ConditionParser.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "services/utility/Story.h"

namespace {

using Type = Condition::Type;

// Deeper than this a part of the text is left unread, and the tree around it stands.
constexpr int MAX_NESTING = 64;
// Each mistake may quote the rest of the text, so only the first few of a long run of nonsense are logged.
constexpr int MAX_LOGGED_MISTAKES = 32;

constexpr std::string_view AND = "&&";
constexpr std::string_view OR = "||";
constexpr std::string_view SIDE_MARKS[] = {"IL", "IR", "IM"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSideLetter(char c) { return c == 'L' || c == 'R' || c == 'M'; }

// The length of the sentence id ("L3", "I12") that the text begins with, or 0.
size_t SentenceIdAt(std::string_view text) {
  if (text.size() >= 2 && IsSideLetter(text[0]) && IsDigit(text[1])) return 2;
  if (text.size() >= 3 && text[0] == 'I' && IsDigit(text[1]) && IsDigit(text[2])) return 3;
  return 0;
}

// Standing alone, an id needs no digit after its side letter.
bool IsSentenceId(std::string_view text) {
  return (text.size() == 2 && IsSideLetter(text[0])) || (text.size() == 3 && SentenceIdAt(text) == 3);
}

struct Parentheses {
  std::string_view inside;
  size_t end = 0;  // just past the ')'
};

std::optional<Parentheses> FirstParentheses(std::string_view text) {
  const size_t open = text.find('(');
  int depth = 0;
  // Without a '(' the start is npos and the loop does not run. In S(L1,L2)&&L3 the pair opens at 1
  // and closes at 7, so inside is L1,L2 and end is 8.
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return Parentheses{text.substr(open + 1, i - open - 1), i + 1};
  }
  return std::nullopt;
}

bool ReadNumber(std::string_view text, int& number) {
  const std::optional<int> parsed = engine::ParseInt(text);
  // On failure the number keeps its old value, which CURRENT and ELLE rely on.
  if (parsed) number = *parsed;
  return parsed.has_value();
}

}  // namespace

struct ConditionParser::Keyword {
  std::string_view word;
  Type type;
  // More arguments than this are accepted.
  size_t least_arguments;
};

const ConditionParser::Keyword* ConditionParser::KeywordAt(std::string_view text) {
  // Matched as prefixes, so a word stands before any shorter word that begins it.
  static constexpr Keyword KEYWORDS[] = {
      {"ACHIEVE", Type::Achieve, 3}, {"SRANK", Type::SRank, 1}, {"COMPLETE", Type::Complete, 1},
      {"READ", Type::Read, 2},       {"STORY", Type::Story, 1}, {"REP", Type::Rep, 1},
      {"SS", Type::SSeq, 1},         {"S", Type::Seq, 1},       {"OSS", Type::OSSeq, 1},
      {"OS", Type::OSeq, 1},         {"AT", Type::AtPos, 2},    {"IN", Type::InSide, 2},
      {"CURRENT", Type::Current, 3}, {"ELLE", Type::ELLE, 2},   {"CNT", Type::Count, 3},
      {"PROG", Type::Prog, 1},
  };
  for (const Keyword& keyword : KEYWORDS) {
    if (text.starts_with(keyword.word)) return &keyword;
  }
  // No keyword is no mistake yet: ReadToken goes on to try side marks and sentence ids.
  return nullptr;
}

bool ConditionParser::Read(Condition& root, std::string_view text) {
  ConditionParser parser;
  parser.Parse(root, text);
  return parser.mistakes_ == 0;
}

void ConditionParser::Parse(Condition& node, std::string_view text) {
  const bool negated = text.starts_with('!');
  // A lone id has to become a leaf here. Scan would hand the same text to a child, and that child
  // to its own, until the nesting limit.
  if (const std::string_view id = text.substr(negated ? 1 : 0); IsSentenceId(id)) {
    node.type_ = negated ? Type::NotExist : Type::Exist;
    node.se_id_ = id;
    return;
  }
  if (text.starts_with('(')) {
    const auto outer = FirstParentheses(text);
    // Only a pair around the whole text is taken off. In (L1)&&(L2) the first pair ends at 4 of 10
    // characters, so the text stays as it is.
    if (outer && outer->end == text.size()) text = outer->inside;
  }
  Scan(node, text);
  // Parts without an operator, such as L1,L2, leave children under a node of no type, and so does
  // empty text leave an untyped node.
  if (node.type_ == Type::None) Complain("TYPENONE ERROR");
  for (const Condition& sub : node.sub_conds_) {
    // The first child with a limit passes it on, unless the node has one. In IL&&S(L1,L2) the And
    // gets the limit of L, so on side R the whole rule holds at once.
    if (node.side_limit_ == Condition::SIDE_NONE) node.side_limit_ = sub.side_limit_;
  }
}

void ConditionParser::Scan(Condition& node, std::string_view text) {
  // Each reader moves on by at least one character, even after a mistake, or this would not end.
  for (size_t at = 0; at < text.size();) at += ReadToken(node, text, at);
}

void ConditionParser::AddSub(Condition& node, std::string_view text) {
  // The reference stays good during the parse, since that adds children to the new node and not to
  // this list.
  Condition& sub = node.sub_conds_.emplace_back();
  // The child has already been added and stays of type None. The limit also bounds the recursion
  // of whoever walks the finished tree.
  if (depth_ == MAX_NESTING) {
    if (!too_deep_) Complain("Condition nests more than {} deep.", MAX_NESTING);
    too_deep_ = true;
    return;
  }
  ++depth_;
  Parse(sub, text);
  --depth_;
}

size_t ConditionParser::ReadToken(Condition& node, std::string_view text, size_t at) {
  const std::string_view rest = text.substr(at);
  if (rest.starts_with('!')) return ReadNot(node, text, at);
  if (rest.starts_with('(')) return ReadGroup(node, rest);
  if (rest.starts_with(AND)) return ReadOperator(node, AND, Type::And, Type::Or);
  if (rest.starts_with(OR)) return ReadOperator(node, OR, Type::Or, Type::And);
  // Gets the whole text and the position, as a keyword has to know whether it fills the text
  // alone.
  if (const Keyword* keyword = KeywordAt(rest)) return ReadKeyword(node, *keyword, text, at);
  if (const auto* mark = std::ranges::find(SIDE_MARKS, rest.substr(0, 2)); mark != std::end(SIDE_MARKS)) {
    // Alone, the mark makes this node the limit. Next to other tokens it becomes a child, whose
    // text is then the mark alone.
    if (text == *mark) {
      node.type_ = Type::SideLimit;
      node.side_limit_ = Condition::SIDE_LEFT + static_cast<int>(mark - SIDE_MARKS);
    } else {
      AddSub(node, *mark);
    }
    return mark->size();
  }
  if (const size_t length = SentenceIdAt(rest)) {
    AddSub(node, rest.substr(0, length));
    return length;
  }
  // Commas and blanks only separate; any other character is reported and skipped.
  if (rest[0] != ',' && rest[0] != ' ') Complain("Invalid spelling: {}", rest);
  return 1;
}

size_t ConditionParser::ReadNot(Condition& node, std::string_view text, size_t at) {
  const std::string_view rest = text.substr(at);
  if (const size_t length = SentenceIdAt(rest.substr(1))) {
    // The '!' goes along, and Parse makes a NotExist leaf of it.
    AddSub(node, rest.substr(0, length + 1));
    return length + 1;
  }
  const auto operand = FirstParentheses(rest);
  if (!operand) {
    Complain("!! error");
    return 1;
  }
  // The operand can only end with the whole text if the '!' began it, so the node itself is the
  // Not. In !S(L1,L2)&&L3 it ends at 9 of 13, and the part with its '!' goes to a child, which
  // then comes through the first branch.
  if (operand->end == text.size()) {
    node.type_ = Type::Not;
    AddSub(node, text.substr(1));
  } else {
    AddSub(node, rest.substr(0, operand->end));
  }
  return operand->end;
}

size_t ConditionParser::ReadGroup(Condition& node, std::string_view rest) {
  const auto group = FirstParentheses(rest);
  if (!group) {
    Complain("!! error");
    return 1;
  }
  AddSub(node, group->inside);
  return group->end;
}

size_t ConditionParser::ReadOperator(Condition& node, std::string_view symbol, Type type, Type other) {
  // Neither operator binds tighter, so a text that mixes them needs parentheses. On a conflict the
  // later one sets the type: L1&&L2||L3 ends as an Or.
  const bool conflict = node.type_ == other;
  if (conflict) Complain("{} conflict", symbol);
  node.type_ = type;
  return symbol.size() + (conflict ? 1 : 0);
}

size_t ConditionParser::ReadKeyword(Condition& node, const Keyword& keyword, std::string_view text, size_t at) {
  const std::string_view rest = text.substr(at);
  const auto arguments = FirstParentheses(rest);
  if (!arguments) {
    Complain("{} error", keyword.word);
    return 1;
  }
  // As with '!', a keyword that does not fill the text is handed to a child, where it does and its
  // arguments are read.
  if (arguments->end != text.size()) {
    AddSub(node, rest.substr(0, arguments->end));
  } else if (!ReadArguments(node, keyword, arguments->inside, text)) {
    // What is known of the keyword is no use without the rest, so this part of the tree is left empty.
    Complain("{} has wrong arguments: {}", keyword.word, text);
    node = Condition();
  }
  return arguments->end;
}

bool ConditionParser::ReadArguments(Condition& node, const Keyword& keyword, std::string_view arguments,
                                    std::string_view text) {
  const auto items = engine::Split(arguments, ',');
  if (arguments.empty() || items.size() < keyword.least_arguments) return false;
  node.type_ = keyword.type;
  switch (keyword.type) {
    case Type::SRank:
    case Type::Complete:
    // The whole argument text is kept, commas included.
    case Type::Prog: node.svalue_ = arguments; return true;
    case Type::Story: node.svalue_ = items[0]; return true;
    case Type::Rep: return ReadNumber(arguments, node.ivalue_);
    // ACHIEVE is READ with an ending added: a level id, then a side that must be a number from 0
    // to 2.
    case Type::Achieve: node.svalue2_ = items[2]; [[fallthrough]];
    case Type::Read: node.svalue_ = items[0]; return ReadNumber(items[1], node.ivalue_) && IsSide(node.ivalue_);
    case Type::Current:
    case Type::ELLE:
      node.svalue_ = items[0];
      if (keyword.type == Type::Current) node.svalue2_ = items[2];
      // Endings start at the third argument. With two, the list is empty and any ending will do.
      if (keyword.type == Type::ELLE) node.se_ids_.assign(items.begin() + 2, items.end());
      // A side that is no number counts as a mistake, but the node lives on with side 0. In READ
      // and ACHIEVE the same slip empties the node.
      if (!ReadNumber(items[1], node.ivalue_)) Complain("{} parse error: {}", keyword.word, text);
      return IsSide(node.ivalue_);
    case Type::AtPos: node.se_id_ = items[0]; return ReadNumber(items[1], node.ivalue_);
    case Type::InSide:
      node.ivalue_ = Utility::SuffixToSide(items[0]);
      node.se_id_ = items[1];
      return true;
    // CNT(L1,L4,2) asks for exactly two blocks between L1 and L4. The judge relies on there being
    // two ids.
    case Type::Count: node.se_ids_.assign(items.begin(), items.begin() + 2); return ReadNumber(items[2], node.ivalue_);
    default:  // the four orders
      node.se_ids_.assign(items.begin(), items.end());
      return true;
  }
}

// Counting goes on past the logging limit, since Read judges by the count.
bool ConditionParser::CountMistake() { return ++mistakes_ <= MAX_LOGGED_MISTAKES; }
