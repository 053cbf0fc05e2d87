// The writers' check of a letter's ending tables: every order of its middle sentences, judged side by side.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Arrangement.h"
#include "data/LevelData.h"

class Board;
class DataManager;

// The first and last sentence of each column stay; the others, with a separator between columns, take every order.
// An order is kept as its items' numbers, four bits each, and tested as it is made.
class EnumTest {
 public:
  static constexpr std::string_view SEPARATOR = "SEP";
  static constexpr int MAX_ITEMS = 16;  // what fits in an order's code; 16! orders would never end anyway

  explicit EnumTest(const DataManager& story) : story_(story) {}

  void SetShowRedHints(bool show_red_hints) { show_red_hints_ = show_red_hints; }
  bool ShowsRedHints() const { return show_red_hints_; }

  // `initial` is the board in the letter's initial order.
  void TestEnums(const Board& initial);
  size_t UnknownCount() const { return unknown_.size(); }
  size_t KnownCount() const { return known_.size(); }

  // The next order in which some side reaches no pack, or in which every side reaches one; both wrap round.
  std::optional<Arrangement> GetNextUnknown();
  std::optional<Arrangement> GetNextKnown();

  // Logs each column that satisfies packs of different endings, and answers the lines.
  std::vector<std::string> ReportMultiEnding() const;
  // Logs each pack that no order reaches, and answers their ids.
  std::vector<int> ReportZeroEnding() const;

 private:
  using Code = uint64_t;
  struct Item {
    std::string id;
    SentenceType type = SentenceType::Repositionable;
    bool is_separator = false;
    char letter = 0;  // of a fixed sentence: its column, and the number after it
    int number = 0;
  };
  // A column held by packs of different endings; only those are reported, so only those are kept.
  struct MultiEnding {
    Code code;
    int side;
  };

  void CalculateEnums(std::vector<int>& order, int depth);
  void Test(const std::vector<int>& order);
  bool PassesSideTest(const std::vector<int>& order) const;
  bool PassesOrderTest(const std::vector<int>& order) const;
  void Split(const std::vector<int>& order, Arrangement& columns) const;
  // The columns of an order.
  Arrangement GetNextSeq(Code code) const;
  static Code Encode(const std::vector<int>& order);
  std::optional<Arrangement> Next(const std::vector<Code>& list, size_t& position) const;

  const DataManager& story_;
  bool show_red_hints_ = false;
  int rowcount_ = 1;
  std::array<int, MAX_SIDES_PER_LEVEL> counts_{};
  std::vector<Item> items_;
  std::vector<Code> unknown_;
  std::vector<Code> known_;  // in the reverse of the order they were made in
  std::vector<int> pack_hits_;
  std::vector<MultiEnding> multi_ends_;  // in the order of the orders made, each one's columns from L
  std::array<std::string, MAX_SIDES_PER_LEVEL> first_ids_;
  std::array<std::string, MAX_SIDES_PER_LEVEL> last_ids_;
  size_t current_unknown_ = 0;
  size_t current_known_ = 0;
  Arrangement scratch_;
};
