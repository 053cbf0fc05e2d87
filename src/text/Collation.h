// Puts the items of a collection in the order a reader of the language expects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Collation {
 public:
  using TextOfId = std::function<std::string(const std::string& id)>;

  // `text_of` gives the text that an id sorts by. It is asked once for each id, so make a new Collation after a
  // language change. The rules are those of the current language.
  explicit Collation(TextOfId text_of);
  // Sorts by the texts of the sheet "collation" of a string file.
  static Collation OfFile(std::string file);
  Collation(Collation&&) noexcept;
  Collation& operator=(Collation&&) noexcept;
  ~Collation();

  // Negative, zero or positive. Texts are compared word by word; the one that runs out first comes first.
  int Compare(const std::string& id_a, const std::string& id_b);
  // Ids that compare equal keep their order.
  void Sort(std::vector<std::string>& ids);

 private:
  class SortKeys;
  std::unique_ptr<SortKeys> keys_;
};
