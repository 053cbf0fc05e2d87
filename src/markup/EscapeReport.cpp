/*
 * Fills the placeholders of two contents of one letter with an account of how the walk across the
 * yard ended. HackLetterContents runs the puzzle on the moves on display, and HackLetterContent
 * later words the result. When no result is held, the moves come from the saved histories, or from
 * the default order. The texts are localized templates, whose own placeholders Fill replaces.
 */
#include "markup/EscapeReport.h"

#include <algorithm>

#include "data/Puzzles.h"
#include "data/StoryIds.h"
#include "engine/core/Strings.h"
#include "save/SaveData.h"
#include "services/utility/Story.h"
#include "text/Localize.h"

using engine::ReplaceAll;
using puzzle::FoundByGuard;

namespace {

using Outcome = std::vector<FoundByGuard>;

constexpr std::string_view CAUGHT_CONTENT = "0047_L10";
constexpr std::string_view DEAD_END_CONTENT = "0047_L10_2";

// The newest order that came to this ending, or else the order that the letter arrives in.
std::vector<std::string> AttemptThatEnded(std::string_view ending_id) {
  // Index 0 of the ranks and sequences is the side that this report covers. The search runs from
  // the back and passes over invalid attempts, other endings and empty sequences.
  const auto& histories = LiveSave().GetHistories(level::CUSTOMS_YARD);
  const auto newest = std::find_if(histories.rbegin(), histories.rend(), [&](const SequencePtr& attempt) {
    return attempt && !attempt->invalid_ && attempt->rank_id_[0] == ending_id && !attempt->se_sequence_[0].empty();
  });
  if (newest != histories.rend()) return (*newest)->se_sequence_[0];
  return {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10"};
}

// A result already held wins, and `ending_id` then plays no part; it only picks the saved attempt
// to replay. Of the ten default sentences, nine are moves, L2 to L10.
const Outcome& LatestOutcome(std::string_view ending_id) {
  if (puzzle::PrisonBreakResult) return *puzzle::PrisonBreakResult;
  const std::vector<std::string> sentences = AttemptThatEnded(ending_id);
  // The opening sentence is not a move.
  return puzzle::PrisonBreak(std::span(sentences).subspan(1));
}

bool IsSighting(const FoundByGuard& found) { return found.ByGuard == "A" || found.ByGuard == "B"; }

// Each guard has a placeholder of its own, so filling in guard A leaves guard B's for a second
// call. Placeholders that the text lacks are passed over.
std::string Fill(std::string text, const FoundByGuard& found) {
  text = ReplaceAll(text, "{{{carlos_position}}}", found.FoundAt);
  if (found.ByGuard == "A") text = ReplaceAll(text, "{{{guard_position_a}}}", found.WhoIsAt);
  if (found.ByGuard == "B") text = ReplaceAll(text, "{{{guard_position_b}}}", found.WhoIsAt);
  return ReplaceAll(text, "{{{step_count}}}", std::to_string(found.StepCount));
}

// One sighting takes the text of its guard, two entries take the text for both guards, and any
// other outcome gives no report.
std::optional<std::string> CaughtReport(const Outcome& outcome) {
  if (outcome.size() == 1 && IsSighting(outcome[0])) {
    const auto key = outcome[0].ByGuard == "A" ? "0047_FOUND_BY_GUARD_A" : "0047_FOUND_BY_GUARD_B";
    return Fill(Localize("UI", "letter", key), outcome[0]);
  }
  if (outcome.size() != 2) return std::nullopt;
  std::string report = Localize("UI", "letter", "0047_FOUND_BY_BOTH_GUARDS");
  // The first sighting fills in the shared position and step count; the second finds only its own
  // guard's placeholder left.
  for (const FoundByGuard& found : outcome) {
    if (IsSighting(found)) report = Fill(std::move(report), found);
  }
  return report;
}

// A dead end is a single entry that names no guard.
std::optional<std::string> DeadEndReport(const Outcome& outcome) {
  if (outcome.size() != 1 || !outcome[0].ByGuard.empty()) return std::nullopt;
  return Fill(Localize("UI", "letter", "0047_DEAD_END"), outcome[0]);
}

}  // namespace

namespace Utility {

void HackLetterContents(const std::vector<std::string>& dc_ids, int start_index, std::string_view level_id, int side) {
  if (level_id != level::CUSTOMS_YARD || side != 0) return;
  std::vector<std::string> moves;
  // The last id is left out, as it is not walked as a move. A negative start counts as 0, and an
  // empty list gives no moves.
  for (size_t i = std::max(start_index, 0); i + 1 < dc_ids.size(); ++i) {
    // Keeps what follows the last underscore: "0047_L3" gives "L3". Without an underscore, `npos +
    // 1` wraps to 0 and the whole id stays.
    moves.push_back(dc_ids[i].substr(dc_ids[i].rfind('_') + 1));
  }
  // The return value is dropped here; LatestOutcome reads the held result when the report is
  // worded.
  puzzle::PrisonBreak(moves);
}

// The id must match exactly. An outcome that does not fit the content's kind of report leaves the
// text as it came.
std::string HackLetterContent(std::string_view content, std::string_view id) {
  if (id == CAUGHT_CONTENT) {
    const auto report = CaughtReport(LatestOutcome(GetDefaultEndingId()));
    if (report) return ReplaceAll(content, "{{{found_by_guards}}}", *report);
  } else if (id == DEAD_END_CONTENT) {
    const auto report = DeadEndReport(LatestOutcome(ending::YARD_EDGE));
    if (report) return ReplaceAll(content, "{{{dead_end}}}", *report);
  }
  return std::string(content);
}

}  // namespace Utility
