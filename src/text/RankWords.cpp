/*
 * Splits a rank into a key for Localize and a remainder kept as it stands.
 */
#include "text/RankWords.h"

#include "text/Localize.h"

namespace {

constexpr std::string_view BAD_RANK = "BAD";

bool IsBad(std::string_view rank) {
  return rank.size() >= BAD_RANK.size() && (rank.starts_with("Bad") || rank.starts_with(BAD_RANK));
}

}  // namespace

RankWords LocalizeRank(std::string_view rank) {
  // Tested first, since the one-letter cut below would turn "Bad2" into "B" and "ad2".
  if (IsBad(rank)) return {Localize("UI", "rank", BAD_RANK), std::string(rank.substr(BAD_RANK.size()))};
  if (rank.empty()) return {};
  return {Localize("UI", "rank", rank.substr(0, 1)), std::string(rank.substr(1))};
}
