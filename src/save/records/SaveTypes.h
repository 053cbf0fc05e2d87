// The containers and the date that the save records are made of.
#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Arrangement.h"

// Always three entries, also for a letter with fewer sides.
template <class T>
using PerSide = std::array<T, MAX_SIDES_PER_LEVEL>;

struct SaveKeyHash {
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  size_t operator()(int key) const { return std::hash<int>()(key); }
};

// Keeps the order of insertion, which is the order in the files.
template <class K, class V>
using SaveMap =
    tsl::ordered_map<K, V, SaveKeyHash, std::equal_to<>, std::allocator<std::pair<K, V>>, std::vector<std::pair<K, V>>>;

template <class V>
using IdMap = SaveMap<std::string, V>;

// A map that is absent, in the files too, until something is first written to it.
template <class V>
using LazyMap = std::optional<IdMap<V>>;

template <class V>
IdMap<V>& Created(LazyMap<V>& map) {
  return map ? *map : map.emplace();
}

// The value under an id; null when there is none.
template <class V>
V* FindEntry(IdMap<V>& map, std::string_view id) {
  auto found = map.find(id);
  return found == map.end() ? nullptr : &found.value();
}
template <class V>
const V* FindEntry(const IdMap<V>& map, std::string_view id) {
  const auto found = map.find(id);
  return found == map.end() ? nullptr : &found->second;
}
template <class V>
V* FindEntry(LazyMap<V>& map, std::string_view id) {
  return map ? FindEntry(*map, id) : nullptr;
}
template <class V>
const V* FindEntry(const LazyMap<V>& map, std::string_view id) {
  return map ? FindEntry(*map, id) : nullptr;
}

// The value under an id; zero, false or empty when there is none.
template <class Map>
auto ValueOf(const Map& map, std::string_view id) {
  const auto* value = FindEntry(map, id);
  return value ? *value : std::remove_cvref_t<decltype(*value)>{};
}

// A reading of a calendar clock, in ticks of 100 ns since 0001-01-01 00:00. It does not know its time zone.
struct SaveTime {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

  static SaveTime Utc(std::chrono::system_clock::time_point moment);
  static SaveTime Local(std::chrono::system_clock::time_point moment);

  // Whether it lies in the years 1 to 9999.
  bool IsValid() const;
  // Since 1970-01-01 00:00 on the same clock: a date formatter set to UTC prints the reading from it.
  int64_t UnixMilliseconds() const;
  // "2031-04-09 17:05:00".
  std::string ToString() const;

  auto operator<=>(const SaveTime&) const = default;

  int64_t ticks = 0;
};
