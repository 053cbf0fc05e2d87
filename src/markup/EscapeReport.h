// The letter of the customs yard tells how the last attempt to cross it went; these fill in that report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Utility {

// For the left side of that letter, walks the moves that the content ids from `start_index` on stand for.
void HackLetterContents(const std::vector<std::string>& dc_ids, int start_index, std::string_view level_id, int side);
// Every content passes through here before it is parsed or filtered; all but the two reports come back unchanged.
std::string HackLetterContent(std::string_view content, std::string_view id);

}  // namespace Utility
