// The map of the story data: it keeps file order and is searched without building a string.
#pragma once

#include <tsl/ordered_map.h>

#include <string>
#include <string_view>
#include <vector>

struct TableKeyHash {
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
};

template <typename T>
using Table = tsl::ordered_map<std::string, T, TableKeyHash, std::equal_to<>, std::allocator<std::pair<std::string, T>>,
                               std::vector<std::pair<std::string, T>>>;

// Null when the table lacks the key.
template <typename T>
const T* FindIn(const Table<T>& table, std::string_view key) {
  const auto found = table.find(key);
  return found == table.end() ? nullptr : &found->second;
}

template <typename T>
std::vector<std::string> KeysOf(const Table<T>& table) {
  std::vector<std::string> keys;
  keys.reserve(table.size());
  for (const auto& entry : table) keys.push_back(entry.first);
  return keys;
}
