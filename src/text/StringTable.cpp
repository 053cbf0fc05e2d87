/*
 * Copies characters into arenas and indexes views of them. The views stay good as the table grows,
 * because an arena does not move what it has handed out.
 */
#include "text/StringTable.h"

bool StringTable::Add(std::string_view key, std::string_view text) {
  return texts_.try_emplace(Store(key), Store(text)).second;
}

void StringTable::Absorb(StringTable other, std::string_view (*shorten)(std::string_view key)) {
  // The entries of `other` point into its arenas, which would otherwise die with it at the end of
  // this call.
  for (auto& arena : other.arenas_) arenas_.push_back(std::move(arena));
  Reserve(texts_.size() + other.texts_.size());
  for (const auto& [key, text] : other.Entries()) {
    if (const std::string_view kept = shorten(key); !kept.empty()) texts_.insert_or_assign(kept, text);
  }
}

const std::string_view* StringTable::Find(std::string_view key) const {
  const auto found = texts_.find(key);
  return found == texts_.end() ? nullptr : &found->second;
}

std::string_view StringTable::Store(std::string_view characters) {
  if (characters.empty()) return {};
  if (arenas_.empty()) arenas_.push_back(std::make_unique<Arena>());
  char* stored = static_cast<char*>(arenas_.back()->allocate(characters.size(), alignof(char)));
  return {stored, characters.copy(stored, characters.size())};
}
