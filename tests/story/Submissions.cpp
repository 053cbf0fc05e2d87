/*
 * Turns an order and its endings into a history entry in the live save and then selects those
 * endings, so after several calls the last one's stay selected.
 */
#include "story/Submissions.h"

#include <algorithm>

#include "save/SaveData.h"
#include "support/Solutions.h"

void RecordSubmission(const std::string& level_id, int rows, const Arrangement& order,
                      const std::vector<std::string>& endings) {
  PerSide<std::string> ids;
  // The copy does not grow ids, so endings must fit into it.
  std::ranges::copy(endings, ids.begin());
  LiveSave().AddToHistory(level_id, SequenceSave::ConvertToSequenceSave(order, ids, rows));
  for (int side = 0; side < rows; ++side) LiveSave().SetSelectedEndingId(level_id, side, ids[side]);
}

void RecordEveryWay(const std::string& level_id, int rows) {
  const auto& solutions = SolutionsOf(level_id);
  for (auto solution = solutions.rbegin(); solution != solutions.rend(); ++solution) {
    RecordSubmission(level_id, rows, solution->order, solution->endings);
  }
}
