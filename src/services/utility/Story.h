// Sides (0 left, 1 right, 2 middle), sentence and ending ids, and the features that the story switches on.
#pragma once

#include <string>
#include <string_view>

namespace Utility {

// Anything unknown is logged and counts as the left side.
int SuffixToSide(std::string_view suffix);
int SuffixToSide(char suffix);
std::string SideToSuffix(int side);
// "0012:R".
std::string LevelIdAndSide(std::string_view level_id, int side);

// "Next" walks left, middle, right, which is downwards in side numbers.
int GetPrevSide(int side, int row_count);
int GetNextSide(int side, int row_count);

std::string GetDefaultEndingId();
bool IsDefaultEndingId(std::string_view ending_id);
bool IsGodsMail(std::string_view level_id);
// True when the block is that sentence or one of its variants: L2_1 is L2, but L21 is not.
bool SameSeID(std::string_view block_id, std::string_view other_id);
// Two persons look different later in the story.
std::string Add2AfterFigure(std::string_view person_code, std::string_view figure_name, std::string_view level_id);

bool IsAllEndingsFeatureGloballyEnabled();
bool AreGodsMailsEnabledOnly();

}  // namespace Utility
