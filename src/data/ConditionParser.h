// Reads the text of a condition into its tree. Use Condition::Init.
#pragma once

#include <string>
#include <string_view>

#include "data/Condition.h"
#include "engine/core/Log.h"

class ConditionParser {
 public:
  // Answers whether the text had no mistake.
  static bool Read(Condition& root, std::string_view text);

 private:
  struct Keyword;
  static const Keyword* KeywordAt(std::string_view text);

  void Parse(Condition& node, std::string_view text);
  void Scan(Condition& node, std::string_view text);
  void AddSub(Condition& node, std::string_view text);

  // Each reads the token at the position and answers how many characters to move on.
  size_t ReadToken(Condition& node, std::string_view text, size_t at);
  size_t ReadNot(Condition& node, std::string_view text, size_t at);
  size_t ReadGroup(Condition& node, std::string_view rest);
  size_t ReadOperator(Condition& node, std::string_view symbol, Condition::Type type, Condition::Type other);
  size_t ReadKeyword(Condition& node, const Keyword& keyword, std::string_view text, size_t at);

  // Answers false when an argument is missing or is not the number it should be.
  bool ReadArguments(Condition& node, const Keyword& keyword, std::string_view arguments, std::string_view text);

  // Answers whether this mistake is still to be logged.
  bool CountMistake();
  template <class... Args>
  void Complain(fmt::format_string<Args...> message, Args&&... args) {
    if (CountMistake()) engine::LogError(message, std::forward<Args>(args)...);
  }

  int depth_ = 0;
  int mistakes_ = 0;
  bool too_deep_ = false;
};
