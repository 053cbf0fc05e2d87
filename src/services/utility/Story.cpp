/*
 * Converts between side numbers and letters, compares story ids and derives features from what has
 * been read. The side number is the index into SIDE_SUFFIXES, which ties the conversions together.
 * Whether a story was read is asked through a callback in the Environment at each call, so
 * features switch on as soon as its answer changes.
 */
#include "services/utility/Story.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "framework/Const.h"
#include "services/Environment.h"
#include "services/utility/Numbers.h"

namespace Utility {
namespace {

// The order is fixed by the side numbers: 0 is L, 1 is R and 2 is M.
constexpr std::string_view SIDE_SUFFIXES[] = {"L", "R", "M"};
constexpr std::string_view DEFAULT_ENDING = "BAD1";

bool IsStoryRead(std::string_view story_id) {
  const auto& is_story_read = Environment::Current().is_story_read;
  // While no callback is set, every story counts as unread.
  return is_story_read && is_story_read(story_id);
}

}  // namespace

int SuffixToSide(std::string_view suffix) {
  const auto found = std::ranges::find(SIDE_SUFFIXES, suffix);
  if (found != std::end(SIDE_SUFFIXES)) return static_cast<int>(found - SIDE_SUFFIXES);
  engine::LogError("SuffixToSide, invalid suffix: {}", suffix);
  return 0;
}

int SuffixToSide(char suffix) { return SuffixToSide(std::string_view(&suffix, 1)); }

std::string SideToSuffix(int side) {
  if (side < 0 || side >= std::ssize(SIDE_SUFFIXES)) {
    engine::LogError("SideToSuffix, invalid suffix: {}", side);
    side = 0;
  }
  return std::string(SIDE_SUFFIXES[side]);
}

std::string LevelIdAndSide(std::string_view level_id, int side) {
  return std::string(level_id) + CONST::LEVEL_ID_SIDE_SEPARATOR + SideToSuffix(side);
}

int GetPrevSide(int side, int row_count) { return row_count > 0 ? (side + 1) % row_count : 0; }

// Adding row_count before the subtraction keeps the remainder from going negative. With three
// rows, 0 leads to 2, 2 to 1 and 1 to 0. With no rows the answer is 0, which avoids a division by
// zero.
int GetNextSide(int side, int row_count) { return row_count > 0 ? (side + row_count - 1) % row_count : 0; }

std::string GetDefaultEndingId() { return std::string(DEFAULT_ENDING); }

bool IsDefaultEndingId(std::string_view ending_id) { return ending_id == DEFAULT_ENDING; }

bool IsGodsMail(std::string_view level_id) { return level_id == "0070" || level_id == "0071"; }

bool SameSeID(std::string_view block_id, std::string_view other_id) {
  // The sizes are compared before the character is read: once the prefix matches and the sizes
  // differ, the block id is longer, so the index is in range.
  return block_id.starts_with(other_id) && (block_id.size() == other_id.size() || block_id[other_id.size()] == '_');
}

// For "jz" the figure name is replaced outright, at level 16 and from 40 on except 52. For
// "alicia" a "2" is appended, at 11, 13 and from 49 on. A level id that is no integer parses as 0
// and changes nothing.
std::string Add2AfterFigure(std::string_view person_code, std::string_view figure_name, std::string_view level_id) {
  const int level = ParseInt(level_id);
  if (person_code == "jz" && (level == 16 || (level >= 40 && level != 52))) return "sp_jz2";
  if (person_code == "alicia" && (level > 48 || level == 13 || level == 11)) return std::string(figure_name) + "2";
  return std::string(figure_name);
}

bool IsAllEndingsFeatureGloballyEnabled() { return IsStoryRead("STORY05"); }

// True only between two readings: it starts with STORY07A_0 and ends once STORY07A_1 is read as
// well.
bool AreGodsMailsEnabledOnly() { return IsStoryRead("STORY07A_0") && !IsStoryRead("STORY07A_1"); }

}  // namespace Utility
