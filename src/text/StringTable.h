// Texts by key, in the order they were added. The characters lie packed in a few large blocks: with tens of thousands
// of texts, an allocation for each would be most of the loading time.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

class StringTable {
 public:
  using Entry = std::pair<std::string_view, std::string_view>;

  void Reserve(size_t count) {
    // A fuller index stays in the cache for longer: filling the index is most of the time a large table takes.
    texts_.max_load_factor(FULLEST_INDEX);
    texts_.reserve(count);
  }
  // False, and nothing changes, when the key is taken.
  bool Add(std::string_view key, std::string_view text);
  // Takes over the texts of `other`, each under the part of its key that `shorten` answers; it answers nothing to leave
  // one out. A later text replaces an earlier one.
  void Absorb(StringTable other, std::string_view (*shorten)(std::string_view key));

  const std::string_view* Find(std::string_view key) const;
  const std::vector<Entry>& Entries() const { return texts_.values_container(); }

 private:
  static constexpr float FULLEST_INDEX = 0.9f;
  using Arena = std::pmr::monotonic_buffer_resource;

  std::string_view Store(std::string_view characters);

  std::vector<std::unique_ptr<Arena>> arenas_;
  tsl::ordered_map<std::string_view, std::string_view, std::hash<std::string_view>, std::equal_to<>,
                   std::allocator<Entry>, std::vector<Entry>>
      texts_;
};
