// A made-up story of any length, for measuring: `data.Init(GeneratedStory())`.
//
// It has the game's fourteen persons, and the spacer column. Letters are numbered from "0001"; every fourth has two
// sides and every twentieth three. Each side follows the last one in its person's column, and all are unlocked by the
// double S of the letter before. A side has SENTENCES sentences and the endings S1, A1, B1 and BAD1.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GeneratedStory {
 public:
  static constexpr int GAME_LETTERS = 71;
  static constexpr int SENTENCES = 8;

  explicit GeneratedStory(int letters = GAME_LETTERS);

  // An order of one side's sentences that reaches S1.
  static std::vector<std::string> BestOrder(int side);

  // The JSON by asset name.
  const std::map<std::string, std::string, std::less<>>& Assets() const { return assets_; }
  // The story's texts as a PO file, padded with others to this many strings.
  std::string StringTable(int strings = 0) const;

  std::optional<std::string> operator()(std::string_view bundle, std::string_view asset) const;

 private:
  std::map<std::string, std::string, std::less<>> assets_;
  std::vector<std::string> text_keys_;
};
